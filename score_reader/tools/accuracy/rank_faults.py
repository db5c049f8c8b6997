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

With --corpus FOLDER (the folder the details were read from), a bar whose
voices only are wrong and whose every voice holds one column of notes struck
at the bar's start and held to one end is told apart as "voices only, one
column": the page draws such voices like one voice's chord.
"""

import collections
import os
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


def one_column_voices(corpus, pdf, key):
    """Whether the truth of a bar has two voices or more, each one column of
    notes struck together at the bar's start and lasting alike."""
    piece = pdf.split("_", 1)[1][:-len(".pdf")]
    voices = collections.defaultdict(set)
    with open(os.path.join(corpus, piece + ".truth")) as truth:
        for line in truth:
            fields = line.split()
            if line.startswith("#") or len(fields) < 8 or tuple(int(v) for v in fields[:4]) != key:
                continue
            voices[fields[4]].add((fields[5] == "rest", fields[6], fields[7]))
    columns = [next(iter(v)) for v in voices.values() if len(v) == 1]
    return (len(voices) >= 2 and len(columns) == len(voices) and
            all(not rest and onset == "0" for rest, onset, _ in columns) and
            len(set(length for *_, length in columns)) == 1)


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
    args = sys.argv[1:]
    corpus = None
    if len(args) >= 2 and args[0] == "--corpus":
        corpus, args = args[1], args[2:]
    if len(args) not in (1, 2):
        sys.exit("usage: rank_faults.py [--corpus FOLDER] DETAILS [CLASS]")
    bars = read_bars(args[0])

    def bar_class(key, bar):
        name = fault_class(" | ".join(bar["what"]))
        if name == "voices only" and corpus and one_column_voices(corpus, key[0], key[1:]):
            return "voices only, one column"
        return name

    classes = collections.defaultdict(lambda: [0, 0, collections.Counter()])
    for key, bar in bars.items():
        pdf = key[0]
        c = classes[bar_class(key, bar)]
        c[0] += 1
        c[1] += bar["cost"]
        c[2][pdf.split("_")[0]] += 1
    for name, (count, cost, engravers) in sorted(classes.items(), key=lambda c: (-c[1][1], -c[1][0])):
        per = ", ".join(f"{e} {n}" for e, n in sorted(engravers.items()))
        print(f"{name:24} {count:5} bars {cost:6} notes   ({per})")
    if len(args) == 2:
        print()
        for key, bar in sorted(bars.items()):
            text = " | ".join(bar["what"])
            if bar_class(key, bar) == args[1]:
                pdf, page, system, staff, number = key
                print(f"{pdf} page {page} system {system} staff {staff} bar {number}: "
                      f"{bar['cost']} of {bar['notes']} notes: {text}")


if __name__ == "__main__":
    main()
