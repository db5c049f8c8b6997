#!/usr/bin/env python3
"""Checks a piece's notes file against the MIDI file its engraver wrote from
the same source (LilyPond's \\midi, MuseScore's MIDI export), so that a
source that does not say what its notes file says is caught when the
fixtures are made.

  check_midi.py NAME.notes NAME.mid

Bars are laid end to end from their lengths; notes held over a bar line
are joined to the note they continue. A note may end a little early. Engravers play
grace notes in time taken from a neighbour, so in a piece with grace notes
only the order of the other notes is checked. Prints the differences and exits
with 1 when there are any.
"""

import struct
import sys
from fractions import Fraction as F


def read_notes(path):
    bars = {}  # (system, staff, bar) -> list of notes
    for line in open(path):
        f = line.split()
        if not f or f[0].startswith("#"):
            continue
        key = tuple(int(x) for x in f[:3])
        if f[3] == "refused":
            bars[key] = None
            continue
        bars.setdefault(key, [])
        bars[key].append({"midi": None if f[4] == "rest" else int(f[4]), "onset": F(f[5]), "dur": F(f[6]),
                          "tie": f[7], "voice": int(f[3])})
    return bars


def absolute_notes(bars):
    """(onset, midi, dur) in whole notes from the piece's start, ties joined;
    and the spans of the refused bars, each taken to last as long as the bar
    before it."""
    out, start, open_notes, refused, length = [], F(0), {}, [], F(0)
    for key in sorted(bars):
        notes = bars[key]
        if notes is None:
            refused.append((start, start + length))
            start += length
            continue
        length = max((n["onset"] + n["dur"] for n in notes), default=F(0))
        for n in notes:
            if n["midi"] is None or n["dur"] == 0:
                continue
            if "<" in n["tie"] and (n["voice"], n["midi"]) in open_notes:
                note = open_notes[(n["voice"], n["midi"])]
                note[2] += n["dur"]
            else:
                note = [start + n["onset"], n["midi"], n["dur"]]
                out.append(note)
            if ">" in n["tie"]:
                open_notes[(n["voice"], n["midi"])] = note
            else:
                open_notes.pop((n["voice"], n["midi"]), None)
        start += length
    return sorted(tuple(n) for n in out), refused


def read_midi(path):
    data = open(path, "rb").read()
    if data[:4] != b"MThd":
        raise ValueError(f"{path}: not a MIDI file")
    _, _, division = struct.unpack(">HHH", data[8:14])
    pos, notes = 14, []
    while pos < len(data):
        kind, size = data[pos:pos + 4], struct.unpack(">I", data[pos + 4:pos + 8])[0]
        track, pos = data[pos + 8:pos + 8 + size], pos + 8 + size
        if kind != b"MTrk":
            continue
        i, tick, status, sounding = 0, 0, 0, {}
        while i < len(track):
            delta = 0
            while True:
                b = track[i]
                i += 1
                delta = (delta << 7) | (b & 0x7F)
                if b < 0x80:
                    break
            tick += delta
            if track[i] >= 0x80:
                status = track[i]
                i += 1
            if status == 0xFF:
                length = 0
                i += 1
                while True:
                    b = track[i]
                    i += 1
                    length = (length << 7) | (b & 0x7F)
                    if b < 0x80:
                        break
                i += length
                continue
            if status in (0xF0, 0xF7):
                length = 0
                while True:
                    b = track[i]
                    i += 1
                    length = (length << 7) | (b & 0x7F)
                    if b < 0x80:
                        break
                i += length
                continue
            kind = status & 0xF0
            if kind in (0xC0, 0xD0):
                i += 1
                continue
            a, b = track[i], track[i + 1]
            i += 2
            if kind == 0x90 and b > 0:
                sounding[a] = tick
            elif kind == 0x80 or (kind == 0x90 and b == 0):
                if a in sounding:
                    on = sounding.pop(a)
                    notes.append((F(on, 4 * division), a, F(tick - on, 4 * division)))
    return sorted(notes)


def main():
    bars = read_notes(sys.argv[1])
    expected, refused = absolute_notes(bars)
    played = [p for p in read_midi(sys.argv[2]) if not any(a <= p[0] < b for a, b in refused)]
    graces = {n["midi"] for bar in bars.values() if bar for n in bar if n["dur"] == 0}
    problems = []
    if graces:
        # Graces move their neighbours: only the order of the other notes is kept.
        want = [n[1] for n in expected]
        got = iter(p[1] for p in played)
        for k, midi in enumerate(want):
            for g in got:
                if g == midi:
                    break
                if g not in graces:
                    problems.append(f"{g} is played but not written before note {k + 1}")
            else:
                problems.append(f"note {k + 1} ({midi}) is not played")
                break
    else:
        # MuseScore ends each note a tick early.
        slack = F(2, 4 * 480)
        for n in expected:
            match = next((p for p in played if p[:2] == n[:2] and abs(p[2] - n[2]) <= slack), None)
            if match is None:
                problems.append(f"{n[1]} at {n[0]} for {n[2]} is not played")
            else:
                played.remove(match)
        problems += [f"{p[1]} at {p[0]} for {p[2]} is played but not written" for p in played]
    for p in problems:
        print(f"{sys.argv[1]}: {p}")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
