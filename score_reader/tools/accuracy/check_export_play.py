#!/usr/bin/env python3
"""Lays the MIDI file the reader's export wrote of a piece (its repeats not
followed) beside the piece's truth, bar after bar, more strictly than
check_truth.py lays an engraver's own file: every written note must sound at
its onset (a note after grace notes up to a sixteenth later, the graces'
time taken from it), and nothing may sound that is not written but the
grace notes, so that a bar the export pads, adds or loses shows as the
notes after it moved.

  check_export_play.py NAME.truth EXPORT.mid

Prints the first differences and exits with 1 when there are any.
"""

import sys
from collections import Counter
from fractions import Fraction as F
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "data" / "bars"))
from check_midi import read_midi  # noqa: E402
from check_truth import truth_notes  # noqa: E402


def grace_onsets(path):
    """The onsets, from the piece's start, at which grace notes stand."""
    bars = {}
    for line in open(path):
        f = line.split()
        if not f or f[0].startswith("#"):
            continue
        page, system, staff, bar = (int(x) for x in f[:4])
        bars.setdefault((page, system, bar), []).append((f[5], F(f[6]), F(f[7])))
    out, start = set(), F(0)
    for key in sorted(bars):
        for midi, onset, dur in bars[key]:
            if midi != "rest" and dur == 0:
                out.add(start + onset)
        start += max(onset + dur for _, onset, dur in bars[key])
    return out


def main():
    truth, midi = sys.argv[1:3]
    expected, graces = truth_notes(truth)
    after_graces = grace_onsets(truth)
    played = read_midi(midi)
    slack = F(2, 4 * 480)
    problems = []
    for n in expected:
        late = F(1, 16) if n[0] in after_graces else slack
        match = next((p for p in played if p[1] == n[1] and n[0] - slack <= p[0] <= n[0] + late), None)
        if match is None:
            problems.append(f"{n[1]} at {n[0]} is not played there")
        else:
            played.remove(match)
    left = Counter(p[1] for p in played) - Counter(graces)
    problems += [f"{p[1]} at {p[0]} is played but not written" for p in played if left[p[1]] > 0]
    for p in problems[:6]:
        print(f"{truth}: {p}")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
