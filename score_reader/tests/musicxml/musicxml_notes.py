#!/usr/bin/env python3
"""Lists the notes of MusicXML partwise documents, or compares two of them.

  musicxml_notes.py list FILE          one line per note
  musicxml_notes.py compare SOURCE OUT  the differences, bar by bar

A note is (staff row, bar, onset, MIDI key, duration, voice rank, tie start,
tie stop): staff rows count the staves of every part in part-list order; the
bar is the measure's position in its part (from 0); onset and duration are
fractions of a whole note; the voice rank is the voice's place among the
voices of that staff in that bar, by voice number. Grace notes and rests are
left out. The parser is Python's own, independent of the writer under test.
"""

import sys
import xml.etree.ElementTree as ET
from fractions import Fraction

STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi_of(pitch):
    step = pitch.findtext("step")
    octave = int(pitch.findtext("octave"))
    alter = Fraction(pitch.findtext("alter") or "0")
    return (octave + 1) * 12 + STEPS[step] + int(alter)


def part_notes(part, first_row):
    divisions = 1
    staves = 1
    notes = []
    for bar, measure in enumerate(part.findall("measure")):
        position = Fraction(0)
        last_onset = Fraction(0)
        for element in measure:
            if element.tag == "attributes":
                divisions = int(element.findtext("divisions") or divisions)
                staves = max(staves, int(element.findtext("staves") or staves))
            elif element.tag == "backup":
                position -= Fraction(int(element.findtext("duration")), divisions * 4)
            elif element.tag == "forward":
                position += Fraction(int(element.findtext("duration")), divisions * 4)
            elif element.tag == "note":
                if element.find("grace") is not None:
                    continue
                duration = Fraction(int(element.findtext("duration") or "0"), divisions * 4)
                chord = element.find("chord") is not None
                onset = last_onset if chord else position
                if not chord:
                    last_onset = position
                    position += duration
                pitch = element.find("pitch")
                if pitch is None or element.find("rest") is not None:
                    continue
                ties = {t.get("type") for t in element.findall("tie")}
                notes.append({
                    "row": first_row + int(element.findtext("staff") or "1") - 1,
                    "bar": bar,
                    "onset": onset,
                    "midi": midi_of(pitch),
                    "duration": duration,
                    "voice": element.findtext("voice") or "1",
                    "tie_start": "start" in ties,
                    "tie_stop": "stop" in ties,
                })
    return notes, staves


def document_notes(path):
    root = ET.parse(path).getroot()
    if root.tag != "score-partwise":
        raise SystemExit(f"{path}: not a partwise MusicXML document")
    notes = []
    row = 0
    for part in root.findall("part"):
        found, staves = part_notes(part, row)
        notes.extend(found)
        row += staves
    # Voice numbers differ between writers: rank them within staff and bar.
    numbers = {}
    for n in notes:
        numbers.setdefault((n["row"], n["bar"]), set()).add(n["voice"])
    for n in notes:
        ranked = sorted(numbers[(n["row"], n["bar"])], key=lambda v: (len(v), v))
        n["voice"] = ranked.index(n["voice"])
    return notes


def key(n):
    return (n["row"], n["bar"], n["onset"], n["midi"], n["duration"], n["voice"], n["tie_start"], n["tie_stop"])


def text(n):
    ties = ("~" if n["tie_stop"] else "") + ("~>" if n["tie_start"] else "")
    return (f"staff {n['row']} bar {n['bar'] + 1}: {n['midi']} at {n['onset']} for {n['duration']}"
            f" voice {n['voice']}{' ' + ties if ties else ''}")


def main(argv):
    if len(argv) == 3 and argv[1] == "list":
        for n in sorted(document_notes(argv[2]), key=key):
            print(text(n))
        return 0
    if len(argv) == 4 and argv[1] == "compare":
        source = sorted(document_notes(argv[2]), key=key)
        out = sorted(document_notes(argv[3]), key=key)
        print(f"notes {len(source)} {len(out)}")
        missing = [n for n in source if key(n) not in {key(m) for m in out}]
        extra = [n for n in out if key(n) not in {key(m) for m in source}]
        bars = sorted({(n["row"], n["bar"]) for n in missing + extra})
        print(f"bars_differing {len(bars)}")
        for row, bar in bars:
            print(f"staff {row} bar {bar + 1}:")
            for n in missing:
                if (n["row"], n["bar"]) == (row, bar):
                    print("  - " + text(n))
            for n in extra:
                if (n["row"], n["bar"]) == (row, bar):
                    print("  + " + text(n))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
