#!/usr/bin/env python3
"""Ranks the bars the reader got wrong by the notes they cost, in classes of
fault, from what the accuracy tool prints with --details:

  score_reader_accuracy --details FOLDER > details.txt
  rank_faults.py details.txt [CLASS]

Each bar not read right falls in one class: refused (with its culprit), not
in the reading, an octave or a semitone off, another pitch, two notes' values
swapped (two voices' notes at one onset), another value, a tie or a grace
missed, notes missing or extra, or its voices only. The classes are printed
with their bars, the notes they cost and the bars per engraver, the costliest
first; with CLASS, every bar of that class follows.
"""

import collections
import re
import sys


def fault_class(text):
    refused = re.search(r"refused as (\w+)", text)
    if refused:
        return "refused " + refused.group(1)
    if "not in the reading" in text:
        return "not in the reading"
    pitches = [(int(a), int(b)) for a, b in re.findall(r"is (\d+), expected (\d+)", text)]
    if pitches:
        if all(abs(a - b) == 12 for a, b in pitches):
            return "octave"
        if all(abs(a - b) in (1, 2) for a, b in pitches):
            return "semitone"
        return "pitch"
    if re.search(r"lasts [\d/]+, expected", text):
        if re.search(r"note \d+ at \S+ lasts (\S+), expected (\S+); note \d+ at \S+ lasts \2, expected \1", text):
            return "values swapped"
        return "value"
    if "tie" in text:
        return "tie"
    if "grace" in text:
        return "grace"
    if "missing" in text or "extra" in text:
        return "notes missing or extra"
    if "voice" in text:
        return "voices only"
    return "other"


def read_bars(path):
    bars = collections.defaultdict(lambda: {"what": [], "cost": 0, "notes": 0})
    pdf = None
    with open(path) as details:
        for line in details:
            head = re.match(r"^(\S+\.pdf): ", line)
            if head:
                pdf = head.group(1)
                continue
            bar = re.match(r"^  page (\d+) system (\d+) staff (\d+) bar (\d+): (.*)$", line.rstrip())
            if not bar or not pdf:
                continue
            key = (pdf,) + tuple(int(v) for v in bar.groups()[:4])
            cost = re.match(r"(\d+) of (\d+) notes not right", bar.group(5))
            if cost:
                bars[key]["cost"], bars[key]["notes"] = int(cost.group(1)), int(cost.group(2))
            else:
                bars[key]["what"].append(bar.group(5))
    return bars


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: rank_faults.py DETAILS [CLASS]")
    bars = read_bars(sys.argv[1])
    classes = collections.defaultdict(lambda: [0, 0, collections.Counter()])
    for (pdf, *_), bar in bars.items():
        c = classes[fault_class(" | ".join(bar["what"]))]
        c[0] += 1
        c[1] += bar["cost"]
        c[2][pdf.split("_")[0]] += 1
    for name, (count, cost, engravers) in sorted(classes.items(), key=lambda c: (-c[1][1], -c[1][0])):
        per = ", ".join(f"{e} {n}" for e, n in sorted(engravers.items()))
        print(f"{name:24} {count:5} bars {cost:6} notes   ({per})")
    if len(sys.argv) == 3:
        print()
        for key, bar in sorted(bars.items()):
            text = " | ".join(bar["what"])
            if fault_class(text) == sys.argv[2]:
                pdf, page, system, staff, number = key
                print(f"{pdf} page {page} system {system} staff {staff} bar {number}: "
                      f"{bar['cost']} of {bar['notes']} notes: {text}")


if __name__ == "__main__":
    main()
