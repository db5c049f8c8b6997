#!/usr/bin/env python3
"""Checks a piece's truth file against the MIDI file its engraver wrote from
the same source (LilyPond's \\midi, MuseScore's MIDI export), so that a
source that does not say what its truth file says is caught when the corpus
is made.

  check_truth.py [--onsets] NAME.truth NAME.mid
  check_truth.py --systems NAME.systems NAME.mpos

With --onsets, only pitches and onsets are compared (a staccato or accent
plays shorter).

The bars of all staves are laid end to end from their lengths, the staves of
a system side by side; notes held over a bar line are joined to the note
they continue. In a piece with grace notes, engravers take the graces' time
from a neighbour: the other notes are found at their onsets (LilyPond plays
the graces in time taken from the note before), or else only their pitches
are compared, as a multiset. Prints the differences and exits with 1 when there are any.
"""

import re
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


def graces_before_the_beat(expected, graces, played, loose):
    """Whether the MIDI plays every note at its onset and the grace notes
    in time taken from the note before (as LilyPond does, the whole piece
    moved later by the graces before its first note): then what is
    left over are the grace notes' pitches, or fewer where a grace meets
    a note of its pitch still sounding."""
    slack = F(2, 4 * 480)
    # Graces before the first note move the whole piece later by their time.
    for shift in sorted({p[0] - expected[0][0] for p in played[:4]} if expected and played else {F(0)}):
        left = list(played)
        for n in expected:
            match = next((p for p in left if p[1] == n[1] and abs(p[0] - shift - n[0]) <= slack), None)
            if match is not None:
                left.remove(match)
            elif n not in loose:
                break
        else:
            count = Counter(p[1] for p in left)
            if all(count[m] <= c for m, c in Counter(graces).items()) and set(count) <= set(graces):
                return True
    return False


def check_systems(systems, mpos):
    """Whether MuseScore laid the piece out as written (NAME.systems: the
    systems of each page), from the measure positions it exports (.mpos):
    where a system holds more than fits, MuseScore breaks it again."""
    want = [int(n) for n in open(systems).read().split()]
    lines = {}
    for m in re.finditer(r'<element id="\d+" x="[^"]*" y="([^"]*)"[^>]* page="(\d+)"', open(mpos).read()):
        lines.setdefault(int(m.group(2)), set()).add(float(m.group(1)))
    got = [len(lines.get(p, ())) for p in range(max(lines, default=-1) + 1)]
    if got != want:
        print(f"{mpos}: systems per page {got}, written {want}")
        sys.exit(1)


def main():
    if sys.argv[1] == "--systems":
        check_systems(sys.argv[2], sys.argv[3])
        return
    onsets = sys.argv[1] == "--onsets"
    truth, midi = sys.argv[1 + onsets:3 + onsets]
    expected, graces = truth_notes(truth)
    played = read_midi(midi)
    problems = []
    # Two voices sounding one pitch at once are one key in MIDI: those
    # notes need only be played at their onsets, if at all.
    loose = {n for n in expected for o in expected
             if o is not n and o[1] == n[1] and o[0] < n[0] + n[2] and n[0] < o[0] + o[2]}
    if graces and not graces_before_the_beat(expected, graces, played, loose):
        # A note meeting another of its pitch still sounding (a grace note
        # played on the beat, or two voices) may be one key in MIDI.
        want = Counter(n[1] for n in expected) + Counter(graces)
        got = Counter(p[1] for p in played)
        merged = Counter(n[1] for n in loose) + Counter(graces)
        problems += [f"{m} written {want[m]} times, played {got[m]}" for m in sorted(set(want) | set(got))
                     if not want[m] - merged[m] <= got[m] <= want[m]]
    elif not graces:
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
