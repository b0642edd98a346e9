#!/usr/bin/env python3
"""Draws the small UI and arena sprites shipped with the game (standard library only).

Run from anywhere: python3 assets/sprites/make_sprites.py. The pictures are drawn from shapes, so
they can be regenerated at will.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(round(c)))) for c in pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def coverage(d):
    """Anti-aliased inside test from a signed distance (negative inside)."""
    return max(0.0, min(1.0, 0.5 - d))


def rounded_box(x, y, w, h, r):
    qx = abs(x + 0.5 - w / 2) - (w / 2 - r)
    qy = abs(y + 0.5 - h / 2) - (h / 2 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def button(top, bottom, w=128, h=48, r=12):
    def px(x, y):
        a = coverage(rounded_box(x, y, w, h, r))
        t = y / (h - 1)
        rgb = [top[i] + (bottom[i] - top[i]) * t for i in range(3)]
        edge = coverage(rounded_box(x, y, w, h, r) + 3)
        rgb = [c * (0.75 + 0.25 * edge) for c in rgb]
        return (*rgb, 255 * a)
    return w, h, px


def panel(w=64, h=64, r=10):
    def px(x, y):
        d = rounded_box(x, y, w, h, r)
        border = coverage(abs(d + 2) - 1.5)
        rgb = [30 + 200 * border, 34 + 190 * border, 44 + 160 * border]
        return (*rgb, 235 * coverage(d))
    return w, h, px


def tick(s=48):
    a, b, c = (10, 26), (20, 36), (38, 12)

    def seg(p, q, x, y):
        px, py = x + 0.5 - p[0], y + 0.5 - p[1]
        dx, dy = q[0] - p[0], q[1] - p[1]
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - t * dx, py - t * dy)

    def px(x, y):
        d = min(seg(a, b, x, y), seg(b, c, x, y)) - 4
        return (60, 200, 80, 255 * coverage(d))
    return s, s, px


def ring(s=64):
    def px(x, y):
        d = abs(math.hypot(x + 0.5 - s / 2, y + 0.5 - s / 2) - (s / 2 - 5)) - 3
        return (255, 210, 60, 255 * coverage(d))
    return s, s, px


def lock(s=48):
    def px(x, y):
        body = rounded_box(x - 8, y - 20, 32, 24, 4) if 8 <= x < 40 and 20 <= y < 44 else 99
        shackle = abs(math.hypot(x + 0.5 - 24, y + 0.5 - 20) - 9) - 2.5 if y < 22 else 99
        d = min(body, shackle)
        return (200, 200, 210, 255 * coverage(d))
    return s, s, px


def play_icon(s=64):
    def px(x, y):
        cx, cy = x + 0.5 - 22, y + 0.5 - s / 2
        d = max(-cx, abs(cy) * 1.15 + cx * 0.6 - 16)
        return (255, 255, 255, 255 * coverage(d))
    return s, s, px


def floor_tile(s=32):
    def px(x, y):
        checker = ((x // 16) + (y // 16)) % 2
        grout = 1 if x % 16 == 0 or y % 16 == 0 else 0
        base = 120 if checker else 136
        v = base - 40 * grout
        return (v, v * 0.95, v * 0.85, 255)
    return s, s, px


def circle(s=32, rgb=(220, 60, 60)):
    def px(x, y):
        d = math.hypot(x + 0.5 - s / 2, y + 0.5 - s / 2) - (s / 2 - 1)
        return (*rgb, 255 * coverage(d))
    return s, s, px


def turret(s=32):
    """A round gun mount with its barrel along +x (the turret's right axis)."""
    def px(x, y):
        cx, cy = x + 0.5 - s / 2, y + 0.5 - s / 2
        body = coverage(math.hypot(cx, cy) - 9)
        barrel = coverage(max(abs(cy) - 2.5, -cx, cx - (s / 2 - 1)))
        a = max(body, barrel)
        rgb = (70, 110, 160) if body >= barrel else (40, 50, 60)
        return (*rgb, 255 * a)
    return s, s, px


def base(s=48):
    """The defended object: a rounded block with a light core."""
    def px(x, y):
        d = rounded_box(x, y, s, s, 10)
        core = coverage(math.hypot(x + 0.5 - s / 2, y + 0.5 - s / 2) - 8)
        rgb = [90 + 140 * core, 170 + 60 * core, 210 + 40 * core]
        return (*rgb, 255 * coverage(d))
    return s, s, px


def splat(s=32, rgb=(70, 30, 30)):
    """Remains left where an enemy fell: an uneven blot."""
    def px(x, y):
        cx, cy = x + 0.5 - s / 2, y + 0.5 - s / 2
        r = 9 + 3 * math.sin(5 * math.atan2(cy, cx))
        return (*rgb, 200 * coverage(math.hypot(cx, cy) - r))
    return s, s, px


def exit_ring(s=32):
    """The round-end trigger on the floor."""
    def px(x, y):
        d = abs(math.hypot(x + 0.5 - s / 2, y + 0.5 - s / 2) - 12) - 2.5
        return (80, 230, 120, 255 * coverage(d))
    return s, s, px


# A 30 x 30 frame of nine 10 x 10 blocks, each its own colour, for drawing a nine-slice sprite with
# a 10-pixel border: rows from the top.
NINE_SLICE_COLOURS = (
    ((255, 0, 0), (0, 255, 255), (0, 255, 0)),
    ((255, 0, 255), (128, 128, 128), (255, 255, 255)),
    ((0, 0, 255), (255, 128, 0), (255, 255, 0)),
)


def nine_slice(block=10):
    def px(x, y):
        return (*NINE_SLICE_COLOURS[y // block][x // block], 255)
    return 3 * block, 3 * block, px


SPRITES = {
    "ui/button_green.png": button((110, 200, 90), (50, 140, 50)),
    "ui/button_blue.png": button((90, 160, 230), (40, 90, 180)),
    "ui/button_red.png": button((230, 100, 90), (170, 40, 40)),
    "ui/panel.png": panel(),
    "ui/tick.png": tick(),
    "ui/ring.png": ring(),
    "ui/lock.png": lock(),
    "ui/nine_slice.png": nine_slice(),
    "menu/play.png": play_icon(),
    "arena/floor.png": floor_tile(),
    "arena/enemy.png": circle(),
    "arena/pickup.png": circle(16, (250, 220, 70)),
    "arena/turret.png": turret(),
    "arena/base.png": base(),
    "arena/bullet.png": circle(8, (255, 240, 150)),
    "arena/remains.png": splat(),
    "arena/exit.png": exit_ring(),
    "arena/blob.png": circle(32, (255, 255, 255)),
    "arena/crate.png": panel(32, 32, 6),
}

if __name__ == "__main__":
    for name, (w, h, px) in SPRITES.items():
        write_png(os.path.join(HERE, name), w, h, px)
        print(name, w, "x", h)
