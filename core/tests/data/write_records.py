#!/usr/bin/env python3
"""Writes annotation records and live-room messages byte by byte from their
layout tables, with nothing but `struct`, as an independent peer of the C++
codec. Usage: write_records.py OUTPUT_DIR (one NAME.bin per record)."""
import os
import struct
import sys


def u8(v): return struct.pack('<B', v)
def i8(v): return struct.pack('<b', v)
def u16(v): return struct.pack('<H', v)
def u32(v): return struct.pack('<I', v)
def u64(v): return struct.pack('<Q', v)
def i64(v): return struct.pack('<q', v)
def f32(v): return struct.pack('<f', v)
def boolean(v): return u8(1 if v else 0)
def text(s): b = s.encode('utf-8'); return u64(len(b)) + b
def blob(b): return u64(len(b)) + bytes(b)
def point(x, y): return f32(x) + f32(y)
def color(r, g, b, a): return bytes([r, g, b, a])
def index(i): return u32(i)
def some(b): return b'\x01' + b
NONE = b'\x00'
def seq(items): return u64(len(items)) + b''.join(items)
def head(id_, author, page): return text(id_) + text(author) + u16(page)


RECORDS = {
    # ink, text, comment, audio
    'stroke': head('stroke-1', 'ana', 3) + seq([point(0.25, 0.5), point(0.75, 1.0)]) + color(10, 20, 30, 255) + f32(2.5),
    'text': head('t', 'a', 1) + point(0.5, 0.25) + text('hi ♪') + color(0, 0, 0, 255) + f32(20.0),
    'comment': head('c', 'bo', 0) + point(0.125, 0.875) + text('slower') + color(1, 2, 3, 4) + some(i64(-1234567890123)),
    'audio': head('a', '', 9) + point(0.5, 0.5) + blob(b'RIFF\x00\x01\x02'),
    # point stamps
    'zelk': head('z', 'u', 2) + point(0.5, 0.25) + index(3) + color(255, 0, 0, 255) + f32(18.0),
    'lh': head('l', 'u', 2) + point(0.5, 0.25) + index(4) + color(0, 0, 0, 255) + f32(20.0),
    'notation': head('n', 'u', 7) + point(0.0, 1.0) + index(98) + color(0, 0, 0, 255) + f32(1.0),
    # guides, rulers, chords, staff bars, tape
    'metric_ruler': head('m', 'u', 1) + point(0.1, 0.2) + point(0.9, 0.2)
        + u8(4) + index(4) + some(u8(3) + u8(2)) + boolean(True) + boolean(False) + some(text('q=q.'))
        + f32(14.0) + color(9, 9, 9, 255),
    'hairpin': head('h', 'u', 0) + index(2) + point(0.2, 0.3) + point(0.4, 0.3) + f32(0.02) + boolean(True)
        + color(0, 0, 255, 128) + f32(1.5),
    'fretboard': head('f', 'u', 0) + point(0.3, 0.3) + u8(5) + u8(4)
        + seq([bytes([1, 2, 3]), bytes([6, 0, 1])]) + bytes([1, 2, 0, 0, 1, 2]) + some(bytes([1, 1, 6]))
        + seq([text('E'), text('A'), text('D')]) + f32(30.0) + color(0, 0, 0, 255),
    'chord': head('ch', 'u', 4) + point(0.6, 0.1)
        + index(4) + index(1) + index(12) + seq([index(0), index(8)]) + some(index(1)) + some(index(1) + index(2))
        + index(1) + color(0, 0, 0, 255) + f32(22.0),
    'staff_bar': head('s', 'u', 1) + point(0.1, 0.7) + f32(0.5) + f32(0.01) + index(1) + some(u8(3) + u8(4))
        + seq([index(2) + boolean(True) + seq([i8(-3) + index(2), i8(4) + index(0)]),
               index(6) + boolean(False) + seq([])])
        + color(0, 0, 0, 255) + seq([index(1), index(2)]),
    'mask': head('mk', 'u', 5) + index(1) + point(0.0, 0.5) + point(1.0, 0.6) + index(2) + some(u32(1500)) + i64(-7),
    # piano
    'piano_guide': head('pg', 'u', 0) + index(1) + point(0.1, 0.1) + point(0.2, 0.1) + seq([f32(0.25), f32(0.5)])
        + boolean(True) + boolean(False) + index(7) + index(4) + color(0, 128, 0, 255) + f32(3.0),
    'piano_mark': head('pm', 'u', 0) + point(0.5, 0.5) + index(1) + index(5) + some(index(6)) + index(4)
        + color(0, 0, 0, 255) + f32(20.0),
    'piano_keyboard': head('pk', 'u', 0) + point(0.5, 0.5) + u8(2) + seq([bytes([12, 1]), bytes([16, 3])])
        + index(1) + index(1) + f32(1.25) + color(0, 0, 0, 255),
    # violin
    'violin_guide': head('vg', 'u', 0) + index(1) + point(0.1, 0.9) + point(0.8, 0.9)
        + index(2) + some(u8(1)) + NONE + boolean(True) + index(5) + index(2) + u8(8) + color(0, 0, 0, 255) + f32(2.0),
    'violin_harmonic': head('vh', 'u', 0) + point(0.4, 0.4) + index(1) + some(u8(64)) + index(3) + boolean(True)
        + color(0, 0, 0, 255),
    'violin_fingerboard': head('vf', 'u', 0) + point(0.4, 0.4)
        + seq([bytes([1, 1])]) + seq([]) + seq([bytes([2, 2]), bytes([3, 4])]) + seq([])
        + seq([bytes([1, 0])]) + u8(3) + f32(1.5) + color(0, 0, 0, 255) + index(1),
    # score patch
    'score_patch': text('patch-1') + u16(2) + some(u64(17)) + u64(18) + f32(0.1) + f32(0.2) + f32(0.3) + f32(0.4)
        + index(4) + u8(60) + u32(1) + u32(4) + u32(1) + u32(8)
        + index(18) + u8(3) + i8(-2) + f32(0.01) + f32(0.2) + some(point(0.5, 0.5)) + point(0.25, 0.25)
        + some(f32(0) + f32(0) + f32(1) + f32(1)) + seq([f32(1) + f32(2) + f32(3) + f32(4)]),
    # per-score records
    'custom_rhythm': seq([index(2) + boolean(True) + index(1) + boolean(False)]) + some(seq([index(3) + boolean(False) + index(0) + boolean(True)])),
    'beams': seq([u32(3) + boolean(True)]) + seq([u32(1) + boolean(False), u32(2) + boolean(True)]),
    'crop': f32(0.1) + f32(0.2) + f32(0.9) + f32(0.8) + u16(270),
    'mask_state': index(1) + u32(4) + u32(2000),
    # live-room messages
    'msg_viewport': index(4) + text('ROOM') + text('ana') + u64(12) + some(point(0.5, 0.5)) + some(u64(13))
        + some(point(0.25, 0.75)) + NONE + some(f32(1920.0)) + NONE,
    'msg_metronome': index(20) + text('ROOM') + text('ana') + boolean(True) + u16(120) + u8(3) + index(1)
        + boolean(True) + index(2) + u64(99),
    'msg_presence': index(10) + text('ROOM') + seq([text('ana'), text('bo')]),
    'msg_chord_audition': index(28) + text('R') + text('s') + text('{"root":"C"}'),
}

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
for name, data in RECORDS.items():
    with open(os.path.join(out, name + '.bin'), 'wb') as f:
        f.write(data)
