#!/usr/bin/env python3
"""Draws the window icon (512 x 512, 8-bit RGBA) and writes icon.png beside
this script: a rounded gold tile with a five-line staff and a note."""
import math, struct, zlib, pathlib

N = 512
def clamp(v): return max(0, min(255, int(round(v))))

def coverage_round_rect(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    d = math.hypot(x - cx, y - cy) - r if (x < x0 + r or x > x1 - r) and (y < y0 + r or y > y1 - r) else max(x0 - x, x - x1, y0 - y, y - y1)
    return max(0.0, min(1.0, 0.5 - d))

rows = []
for j in range(N):
    row = bytearray([0])
    for i in range(N):
        x, y = i + 0.5, j + 0.5
        a = coverage_round_rect(x, y, 24, 24, 488, 488, 96)
        t = y / N
        r, g, b = 214 - 60 * t, 160 - 62 * t, 72 - 40 * t
        ink = 0.0
        for k in range(5):
            ly = 176 + k * 40
            if 80 <= x <= 432: ink = max(ink, max(0.0, min(1.0, 4.0 - abs(y - ly))))
        # note head (tilted ellipse) and stem
        dx, dy = x - 230, y - 316
        c, s = math.cos(-0.45), math.sin(-0.45)
        ex, ey = (dx * c - dy * s) / 42, (dx * s + dy * c) / 29
        ink = max(ink, max(0.0, min(1.0, (1.0 - math.hypot(ex, ey)) * 30)))
        if 262 <= x <= 274 and 120 <= y <= 312: ink = 1.0
        r, g, b = r * (1 - ink) + 38 * ink, g * (1 - ink) + 24 * ink, b * (1 - ink) + 12 * ink
        row += bytes([clamp(r), clamp(g), clamp(b), clamp(255 * a)])
    rows.append(bytes(row))

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
(pathlib.Path(__file__).parent / "icon.png").write_bytes(png)
