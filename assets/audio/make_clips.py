#!/usr/bin/env python3
"""Synthesises the game's sound clips and writes the clip table (standard library + oggenc).

Run from anywhere: python3 assets/audio/make_clips.py. Each clip is made from oscillators and
noise with a fixed random seed, written as a temporary WAV file and compressed to Ogg Vorbis by
oggenc (Debian's vorbis-tools), into assets/audio/clips/<name>.ogg. The clip table clips.json gets
every clip's length as the encoded file holds it. The build needs none of this: the .ogg files are
shipped, and only regenerated when a sound is changed here.
"""
import json
import math
import os
import random
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 48000
TAU = 2 * math.pi


def note(n):
    """Frequency of MIDI note n."""
    return 440.0 * 2 ** ((n - 69) / 12)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(buf, start, samples, gain=1.0):
    at = int(start * RATE)
    need = at + len(samples)
    if need > len(buf):
        buf.extend([0.0] * (need - len(buf)))
    for i, s in enumerate(samples):
        buf[at + i] += s * gain


def envelope(n, attack, release, sustain=1.0):
    """Attack/linear-decay envelope over n samples (times in seconds)."""
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        elif i >= n - r:
            out.append(sustain * max(0.0, (n - i) / r))
        else:
            out.append(sustain + (1 - sustain) * max(0.0, 1 - (i - a) / max(1, n - a - r)))
    return out


def tone(freq, seconds, shape="sine", attack=0.005, release=0.05, sweep=0.0, sustain=0.7):
    n = int(seconds * RATE)
    env = envelope(n, attack, release, sustain)
    out, phase = [], 0.0
    for i in range(n):
        f = freq * (1 + sweep * i / n)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "square":
            v = 0.6 if p < 0.5 else -0.6
        elif shape == "saw":
            v = 0.7 * (2 * p - 1)
        else:  # triangle
            v = 4 * abs(p - 0.5) - 1
        out.append(v * env[i])
    return out


def noise(seconds, seed, attack=0.002, release=0.1, colour=0.5):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, attack, release, 0.5)
    out, last = [], 0.0
    for i in range(n):
        last = colour * last + (1 - colour) * rng.uniform(-1, 1)  # one-pole low-pass
        out.append(last * env[i])
    return out


def chord_bar(buf, start, root, seconds, voicing=(0, 4, 7), shape="triangle", gain=0.12):
    for interval in voicing:
        mix_into(buf, start, tone(note(root + interval), seconds, shape, 0.02, 0.2, 0, 0.8), gain)


def music(bpm, progression, bars_per_chord, melody, seed, bass_shape="saw"):
    """A loop: chords, a bass on every beat, a hat on the off-beats and a melody of (beat, note, beats)."""
    beat = 60.0 / bpm
    bar = 4 * beat
    bars = len(progression) * bars_per_chord
    buf = silence(bars * bar)
    rng = random.Random(seed)
    for b in range(bars):
        root = progression[b // bars_per_chord]
        chord_bar(buf, b * bar, root + 12, bar)
        for k in range(4):
            mix_into(buf, b * bar + k * beat, tone(note(root - 12), beat * 0.9, bass_shape, 0.005, 0.08, 0, 0.5), 0.18)
            mix_into(buf, b * bar + (k + 0.5) * beat, noise(0.05, rng.randrange(1 << 30), 0.001, 0.04, 0.1), 0.08)
    for at, n, length in melody:
        mix_into(buf, at * beat, tone(note(n), length * beat, "square", 0.01, 0.1, 0, 0.6), 0.1)
    return buf[: int(bars * bar * RATE)]  # exactly the loop, so it goes round without a gap


def jingle(notes, step, shape="square", gain=0.35, tail=0.6):
    buf = silence(len(notes) * step + tail)
    for i, n in enumerate(notes):
        length = step * (3 if i == len(notes) - 1 else 1.2)
        mix_into(buf, i * step, tone(note(n), length, shape, 0.005, min(0.3, length / 2), 0, 0.6), gain)
    return buf


def clips():
    c = {}
    c["click"] = tone(1400, 0.06, "sine", 0.001, 0.05, -0.5, 0.3) + silence(0.02)
    c["hit_1"] = [a + b for a, b in zip(noise(0.25, 11, 0.001, 0.2, 0.6), tone(140, 0.25, "sine", 0.001, 0.2, -0.6, 0.4))]
    c["hit_2"] = [a + b for a, b in zip(noise(0.3, 12, 0.001, 0.25, 0.7), tone(110, 0.3, "sine", 0.001, 0.25, -0.5, 0.4))]
    c["hit_3"] = [a + b for a, b in zip(noise(0.2, 13, 0.001, 0.15, 0.5), tone(180, 0.2, "sine", 0.001, 0.15, -0.7, 0.4))]
    c["hurt_1"] = tone(330, 0.4, "saw", 0.005, 0.3, -0.45, 0.6)
    c["hurt_2"] = tone(280, 0.45, "saw", 0.005, 0.35, -0.5, 0.6)
    c["alarm"] = []
    for k in range(6):
        c["alarm"] += tone(880 if k % 2 == 0 else 660, 0.25, "square", 0.005, 0.02, 0, 0.9)
    c["enemy_growl_1"] = [0.6 * a * (0.6 + 0.4 * math.sin(TAU * 7 * i / RATE))
                          for i, a in enumerate(tone(85, 0.8, "saw", 0.05, 0.3, -0.2, 0.8))]
    c["enemy_growl_2"] = [0.6 * a * (0.6 + 0.4 * math.sin(TAU * 9 * i / RATE))
                          for i, a in enumerate(tone(70, 0.7, "saw", 0.05, 0.3, 0.15, 0.8))]
    c["enemy_step"] = noise(0.12, 21, 0.001, 0.1, 0.85)
    c["turret_fire"] = [a + b for a, b in zip(noise(0.1, 31, 0.001, 0.08, 0.3), tone(600, 0.1, "square", 0.001, 0.08, -0.8, 0.5))]
    c["bonus_collect"] = jingle([84, 88, 91, 96], 0.08, "sine", 0.4, 0.3)
    c["countdown"] = []
    for k in range(3):  # three beeps a second apart, the last one higher
        c["countdown"] += tone(1000 if k < 2 else 1500, 0.15, "sine", 0.003, 0.05, 0, 0.9) + silence(0.85)
    c["round_start"] = jingle([67, 72, 76], 0.12, "square", 0.3, 0.5)
    c["round_end"] = jingle([76, 72, 67, 60], 0.14, "triangle", 0.45, 0.6)
    c["jingle_win"] = jingle([72, 76, 79, 84, 79, 84], 0.14, "square", 0.3, 0.8)
    c["jingle_fail"] = jingle([67, 66, 65, 64], 0.3, "saw", 0.3, 0.6)
    c["music_menu"] = music(100, [57, 53, 60, 55], 1,
                            [(0, 69, 1), (1, 72, 1), (2, 76, 2), (4, 74, 1), (5, 72, 1), (6, 69, 2),
                             (8, 72, 1), (9, 76, 1), (10, 79, 2), (12, 79, 1), (13, 76, 1), (14, 74, 2)], 41)
    c["music_level"] = music(128, [50, 50, 53, 48], 1,
                             [(0, 74, 0.5), (0.5, 77, 0.5), (1, 81, 1), (4, 79, 0.5), (4.5, 77, 0.5), (5, 74, 1),
                              (8, 72, 0.5), (8.5, 74, 0.5), (9, 77, 1), (12, 76, 1), (13, 74, 2)], 42)
    c["music_round_1"] = music(140, [52, 52, 55, 50], 1, [(0, 76, 1), (2, 79, 1), (8, 74, 1), (10, 71, 2)], 43)
    c["music_round_2"] = music(150, [45, 48, 43, 50], 1,
                               [(0, 69, 0.5), (1, 72, 0.5), (2, 76, 1), (8, 74, 0.5), (9, 72, 0.5), (10, 69, 1)], 44,
                               "square")
    return c


def normalise(samples, peak=0.7):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def write_wav(path, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16))
        f.write(b"data" + struct.pack("<I", len(data)) + data)


if __name__ == "__main__":
    out = os.path.join(HERE, "clips")
    os.makedirs(out, exist_ok=True)
    table = {}
    total = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, samples in sorted(clips().items()):
            samples = normalise(samples, 0.5 if name.startswith("music") else 0.7)
            wav = os.path.join(tmp, name + ".wav")
            ogg = os.path.join(out, name + ".ogg")
            write_wav(wav, samples)
            # Quality 0 (about 64 kbit/s at this rate): plenty for synthesised tones.
            subprocess.run(["oggenc", "--quiet", "-q", "0", "--discard-comments", "-o", ogg, wav], check=True)
            table[name] = round(len(samples) / RATE, 4)
            total += os.path.getsize(ogg)
            print(f"{name}: {table[name]} s, {os.path.getsize(ogg)} bytes")
    with open(os.path.join(HERE, "clips.json"), "w") as f:
        f.write("{\n" + ",\n".join(f'  "{k}": {v}' for k, v in table.items()) + "\n}\n")
    print(f"{len(table)} clips, {total} bytes")
