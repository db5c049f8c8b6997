#!/usr/bin/env python3
"""Writes highlighter_multiply.png: what a translucent yellow highlighter band
over white paper and black notes must look like when its colour multiplies
the page. Computed from the blend itself, not from a rendering:

- paper: white; notes: three black rectangles 20 x 40 at x 40, 90, 140, y 40;
- band: a stroke 20 points wide from (20, 60) to (180, 60) in (255, 230, 0)
  at alpha 128; its colour over white is 255 - a/255 (255 - c) per channel,
  and multiplied into black it stays black.
"""
import struct
import zlib
from pathlib import Path

W, H = 200, 120
A = 128 / 255
BAND = tuple(round(255 - A * (255 - c)) for c in (255, 230, 0))


def pixel(x, y):
    cx, cy = x + 0.5, y + 0.5
    note = any(left <= cx < left + 20 for left in (40, 90, 140)) and 40 <= cy < 80
    page = (0, 0, 0) if note else (255, 255, 255)
    if 20 <= cx < 180 and 50 <= cy < 70:
        return tuple(p * b // 255 for p, b in zip(page, BAND))
    return page


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


rows = [[pixel(x, y) for x in range(W)] for y in range(H)]
Path(__file__).with_name("highlighter_multiply.png").write_bytes(png(rows))
