#!/usr/bin/env python3
"""Checks a piece's truth file against the MIDI file its engraver wrote from
the same source (LilyPond's \\midi, MuseScore's MIDI export), so that a
source that does not say what its truth file says is caught when the corpus
is made.

  check_truth.py [--onsets] NAME.truth NAME.mid

With --onsets, only pitches and onsets are compared (a staccato or accent
plays shorter).

The bars of all staves are laid end to end from their lengths, the staves of
a system side by side; notes held over a bar line are joined to the note
they continue. In a piece with grace notes, engravers take the graces' time
from a neighbour, so there only the other notes' pitches are compared, as a
multiset. Prints the differences and exits with 1 when there are any.
"""

import sys
from collections import Counter
from fractions import Fraction as F
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "data" / "bars"))
from check_midi import read_midi  # noqa: E402


def truth_notes(path):
    bars = {}  # (page, system, bar) -> staff -> notes
    for line in open(path):
        f = line.split()
        if not f or f[0].startswith("#"):
            continue
        page, system, staff, bar = (int(x) for x in f[:4])
        bars.setdefault((page, system, bar), {}).setdefault(staff, []).append(
            {"voice": int(f[4]), "midi": None if f[5] == "rest" else int(f[5]), "onset": F(f[6]), "dur": F(f[7]),
             "tie": f[8]})
    out, graces, start, open_notes = [], [], F(0), {}
    for key in sorted(bars):
        length = F(0)
        for staff, notes in bars[key].items():
            length = max([length] + [n["onset"] + n["dur"] for n in notes])
            for n in notes:
                if n["midi"] is None:
                    continue
                if n["dur"] == 0:
                    graces.append(n["midi"])
                    continue
                chain = (staff, n["voice"], n["midi"])
                if "<" in n["tie"] and chain in open_notes:
                    note = open_notes[chain]
                    note[2] += n["dur"]
                else:
                    note = [start + n["onset"], n["midi"], n["dur"]]
                    out.append(note)
                if ">" in n["tie"]:
                    open_notes[chain] = note
                else:
                    open_notes.pop(chain, None)
        start += length
    return sorted(tuple(n) for n in out), graces


def main():
    onsets = sys.argv[1] == "--onsets"
    truth, midi = sys.argv[1 + onsets:3 + onsets]
    expected, graces = truth_notes(truth)
    played = read_midi(midi)
    problems = []
    if graces:
        want = Counter(n[1] for n in expected) + Counter(graces)
        got = Counter(p[1] for p in played)
        problems += [f"{m} written {want[m]} times, played {got[m]}" for m in sorted(set(want) | set(got))
                     if want[m] != got[m]]
    else:
        # Two voices sounding one pitch at once are one key in MIDI: those
        # notes need only be played at their onsets, if at all.
        loose = {n for n in expected for o in expected
                 if o is not n and o[1] == n[1] and o[0] < n[0] + n[2] and n[0] < o[0] + o[2]}
        # MuseScore ends each note a tick early; a tick rounds the times of
        # quintuplets.
        slack = F(2, 4 * 480)
        for n in expected:
            match = next((p for p in played if p[1] == n[1] and abs(p[0] - n[0]) <= slack and
                          (n in loose or onsets or abs(p[2] - n[2]) <= slack)), None)
            if match is None and n in loose:
                played = [p for p in played if p[1] != n[1] or not n[0] <= p[0] < n[0] + n[2]]
            elif match is None:
                problems.append(f"{n[1]} at {n[0]} for {n[2]} is not played")
            else:
                played.remove(match)
        problems += [f"{p[1]} at {p[0]} for {p[2]} is played but not written" for p in played]
    for p in problems[:20]:
        print(f"{truth}: {p}")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
