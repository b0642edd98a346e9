#!/usr/bin/env python3
"""Draws the cross-promotion pictures the loopback server hands out (standard library only).

Run from anywhere: python3 tools/services/www/CrossPromotion/make_pictures.py. For every promoted
game of MoreApps.json (this game's own identifier excepted) it writes a PNG icon, a JPEG
interstitial and a JPEG banner, each drawn from shapes in the game's own colour, so they can be
regenerated at will.
"""
import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OWN = "com.hallpass.game"
# Each promoted game's colour and the shape on its pictures.
LOOKS = {
    "com.orvo.citydrift": ((232, 84, 60), "car"),
    "com.orvo.skyrunner": ((70, 150, 235), "arrow"),
    "com.orvo.blockpuzzle": ((140, 200, 70), "blocks"),
    "com.orvo.farmstead": ((240, 190, 60), "sun"),
}


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(round(c)))) for c in pixel(x, y)) + b"\xff")

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# --- a baseline JPEG encoder: 4:4:4 YCbCr, the standard quantisation and Huffman tables ---------

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,
          7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31,
          39, 46, 53, 60, 61, 54, 47, 55, 62, 63]
Q_LUMA = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17,
          22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78,
          87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
Q_CHROMA = [17, 18, 24, 47] + [99] * 4 + [18, 21, 26, 66] + [99] * 4 + [24, 26, 56] + [99] * 5 + [47, 66] + \
    [99] * 6 + [99] * 32
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a343536"
    "3738393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a9293949596979899"
    "9aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5"
    "f6f7f8f9fa"))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728292a"
    "35363738393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a929394959697"
    "98999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6"
    "f7f8f9fa"))


def huffman_codes(table):
    counts, symbols = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


COS = [[math.cos((2 * x + 1) * u * math.pi / 16) * (math.sqrt(0.5) if u == 0 else 1.0) for x in range(8)]
       for u in range(8)]


def dct(block):
    rows = [[sum(COS[u][x] * block[y * 8 + x] for x in range(8)) / 2 for u in range(8)] for y in range(8)]
    return [sum(COS[v][y] * rows[y][u] for y in range(8)) / 2 for v in range(8) for u in range(8)]


class Bits:
    def __init__(self):
        self.out, self.acc, self.n = bytearray(), 0, 0

    def put(self, code, length):
        self.acc = (self.acc << length) | code
        self.n += length
        while self.n >= 8:
            byte = (self.acc >> (self.n - 8)) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
            self.n -= 8
        self.acc &= (1 << self.n) - 1

    def flush(self):
        if self.n:
            self.put((1 << (8 - self.n)) - 1, 8 - self.n)


def magnitude(v):
    size = abs(v).bit_length()
    return size, (v if v >= 0 else v + (1 << size) - 1)


def write_jpeg(path, width, height, pixel):
    planes = [[0.0] * (width * height) for _ in range(3)]
    for y in range(height):
        for x in range(width):
            r, g, b = pixel(x, y)
            i = y * width + x
            planes[0][i] = 0.299 * r + 0.587 * g + 0.114 * b - 128
            planes[1][i] = -0.168736 * r - 0.331264 * g + 0.5 * b
            planes[2][i] = 0.5 * r - 0.418688 * g - 0.081312 * b
    quant = [Q_LUMA, Q_CHROMA, Q_CHROMA]
    dc = [huffman_codes(DC_LUMA), huffman_codes(DC_CHROMA), huffman_codes(DC_CHROMA)]
    ac = [huffman_codes(AC_LUMA), huffman_codes(AC_CHROMA), huffman_codes(AC_CHROMA)]
    bits, previous = Bits(), [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for c in range(3):
                block = [planes[c][min(by + j // 8, height - 1) * width + min(bx + j % 8, width - 1)]
                         for j in range(64)]
                coeffs = dct(block)
                q = [int(round(coeffs[ZIGZAG[k]] / quant[c][ZIGZAG[k]])) for k in range(64)]
                size, value = magnitude(q[0] - previous[c])
                previous[c] = q[0]
                bits.put(*dc[c][size])
                if size:
                    bits.put(value, size)
                run = 0
                for k in range(1, 64):
                    if q[k] == 0:
                        run += 1
                        continue
                    while run > 15:
                        bits.put(*ac[c][0xF0])
                        run -= 16
                    size, value = magnitude(q[k])
                    bits.put(*ac[c][(run << 4) | size])
                    bits.put(value, size)
                    run = 0
                if run:
                    bits.put(*ac[c][0x00])
    bits.flush()

    def segment(marker, data):
        return bytes([0xFF, marker]) + struct.pack(">H", len(data) + 2) + data

    out = b"\xff\xd8" + segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    for t, table in enumerate((Q_LUMA, Q_CHROMA)):
        out += segment(0xDB, bytes([t]) + bytes(table[ZIGZAG[k]] for k in range(64)))
    out += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for cls_id, (counts, symbols) in ((0x00, DC_LUMA), (0x10, AC_LUMA), (0x01, DC_CHROMA), (0x11, AC_CHROMA)):
        out += segment(0xC4, bytes([cls_id]) + bytes(counts) + bytes(symbols))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    out += bytes(bits.out) + b"\xff\xd9"
    with open(path, "wb") as f:
        f.write(out)


# --- the pictures ----------------------------------------------------------------------------------

def shape(kind, u, v):
    """Coverage (0..1) of the game's shape at (u, v) in a unit square, v down."""
    if kind == "car":
        body = abs(u - 0.5) < 0.36 and 0.45 < v < 0.65
        roof = abs(u - 0.5) < 0.2 and 0.32 < v < 0.46
        wheel = min(math.hypot(u - 0.3, v - 0.67), math.hypot(u - 0.7, v - 0.67)) < 0.09
        return 1.0 if body or roof or wheel else 0.0
    if kind == "arrow":
        head = v < 0.55 and abs(u - 0.5) < (v - 0.18) * 0.9
        shaft = abs(u - 0.5) < 0.1 and 0.5 <= v < 0.85
        return 1.0 if head or shaft else 0.0
    if kind == "blocks":
        cells = [(0.22, 0.22), (0.5, 0.22), (0.5, 0.5), (0.78, 0.5), (0.5, 0.78)]
        return 1.0 if any(abs(u - x) < 0.12 and abs(v - y) < 0.12 for x, y in cells) else 0.0
    r = math.hypot(u - 0.5, v - 0.5)
    ray = r < 0.42 and abs(math.sin(6 * math.atan2(v - 0.5, u - 0.5))) < 0.25
    return 1.0 if r < 0.24 or ray else 0.0


def picture(rgb, kind, width, height, square):
    """The game's colour with a light-to-dark sweep and its shape in white, in a square of `square`."""
    left = (width - square) / 2
    top = (height - square) / 2

    def px(x, y):
        shade = 1.05 - 0.35 * (y / height) - 0.1 * (x / width)
        base = [c * shade for c in rgb]
        u, v = (x + 0.5 - left) / square, (y + 0.5 - top) / square
        a = shape(kind, u, v) if 0 <= u <= 1 and 0 <= v <= 1 else 0.0
        return tuple(b + (250 - b) * a for b in base)
    return px


def main():
    with open(os.path.join(HERE, "MoreApps.json")) as f:
        groups = json.load(f)
    games = sorted({name for names in groups.values() for name in names if name != OWN})
    for folder in ("Icons", "Interstitials", "Banner"):
        os.makedirs(os.path.join(HERE, folder), exist_ok=True)
    for name in games:
        rgb, kind = LOOKS[name]
        write_png(os.path.join(HERE, "Icons", name + ".png"), 128, 128, picture(rgb, kind, 128, 128, 96))
        write_jpeg(os.path.join(HERE, "Interstitials", name + ".jpg"), 240, 400, picture(rgb, kind, 240, 400, 200))
        write_jpeg(os.path.join(HERE, "Banner", name + ".jpg"), 320, 56, picture(rgb, kind, 320, 56, 48))
        print("drew", name)


if __name__ == "__main__":
    main()
