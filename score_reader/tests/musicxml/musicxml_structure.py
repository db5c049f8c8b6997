#!/usr/bin/env python3
"""Checks a MusicXML 4.0 partwise document against the parts of the standard's
structure that can be checked without its schema: which children an element
may have and in which order, the part list against the parts, and the timing
of every measure (no backup before the measure's start, every voice ending
where the measure ends). Prints one line per fault; exits 1 when there is any.

Usage: musicxml_structure.py FILE
"""

import sys
import xml.etree.ElementTree as ET

faults = []


def fault(where, text):
    faults.append(f"{where}: {text}")


def check_sequence(element, order, where, required=()):
    """The children in the order the list gives; each name of `order` may
    repeat only where it is marked with a trailing '*'."""
    names = [n.rstrip("*") for n in order]
    repeat = {n.rstrip("*") for n in order if n.endswith("*")}
    position = 0
    seen = set()
    for child in element:
        if child.tag not in names:
            fault(where, f"<{element.tag}> may not hold <{child.tag}>")
            continue
        index = names.index(child.tag)
        if index < position or (child.tag in seen and child.tag not in repeat):
            fault(where, f"<{child.tag}> out of order in <{element.tag}>")
        position = max(position, index)
        seen.add(child.tag)
    for name in required:
        if name not in seen:
            fault(where, f"<{element.tag}> without <{name}>")


MEASURE_CHILDREN = {
    "note", "backup", "forward", "direction", "attributes", "harmony", "figured-bass", "print",
    "sound", "listening", "barline", "grouping", "link", "bookmark",
}
ATTRIBUTES = ["footnote", "level", "divisions", "key*", "time*", "staves", "part-symbol", "instruments",
              "clef*", "staff-details*", "transpose*", "for-part*", "directive*", "measure-style*"]
NOTE = ["grace", "cue", "chord", "pitch", "unpitched", "rest", "duration", "tie*", "instrument*",
        "footnote", "level", "voice", "type", "dot*", "accidental", "time-modification", "stem",
        "notehead", "notehead-text", "staff", "beam*", "notations*", "lyric*", "play", "listen"]
BARLINE = ["bar-style", "footnote", "level", "wavy-line", "segno", "coda", "fermata*", "ending", "repeat"]
DIRECTION = ["direction-type*", "offset", "footnote", "level", "voice", "staff", "sound", "listening"]
HARMONY = ["root", "numeral", "function", "kind", "inversion", "bass", "degree*", "frame", "offset",
           "footnote", "level", "staff"]
DIRECTION_TYPES = {"rehearsal", "segno", "coda", "words", "symbol", "wedge", "dynamics", "dashes",
                   "bracket", "pedal", "metronome", "octave-shift", "harp-pedals", "damp", "damp-all",
                   "eyeglasses", "string-mute", "scordatura", "image", "principal-voice", "percussion",
                   "accordion-registration", "staff-divide", "other-direction"}
NOTE_TYPES = {"1024th", "512th", "256th", "128th", "64th", "32nd", "16th", "eighth", "quarter", "half",
              "whole", "breve", "long", "maxima"}
BEAM_VALUES = {"begin", "continue", "end", "forward hook", "backward hook"}


def integer(element, where, name):
    child = element.find(name)
    if child is None or child.text is None:
        return None
    try:
        return int(child.text.strip())
    except ValueError:
        fault(where, f"<{name}> is not a number: {child.text!r}")
        return None


def check_note(note, where):
    check_sequence(note, NOTE, where)
    kinds = [c.tag for c in note if c.tag in ("pitch", "unpitched", "rest")]
    if len(kinds) != 1:
        fault(where, "a note needs exactly one of pitch, unpitched or rest")
    grace = note.find("grace") is not None
    if grace and note.find("duration") is not None:
        fault(where, "a grace note has no duration")
    if not grace and note.find("duration") is None:
        fault(where, "a note without duration")
    pitch = note.find("pitch")
    if pitch is not None:
        check_sequence(pitch, ["step", "alter", "octave"], where, required=("step", "octave"))
    t = note.find("type")
    if t is not None and t.text not in NOTE_TYPES:
        fault(where, f"unknown note type {t.text!r}")
    for beam in note.findall("beam"):
        if beam.text not in BEAM_VALUES:
            fault(where, f"unknown beam value {beam.text!r}")


def check_direction(direction, where):
    check_sequence(direction, DIRECTION, where, required=("direction-type",))
    for dt in direction.findall("direction-type"):
        kinds = {c.tag for c in dt}
        if not kinds or len(kinds) != 1 and not kinds <= {"words", "symbol"}:
            fault(where, f"<direction-type> holding {sorted(kinds)}")
        for k in kinds - DIRECTION_TYPES:
            fault(where, f"<direction-type> may not hold <{k}>")
        metronome = dt.find("metronome")
        if metronome is not None:
            check_sequence(metronome, ["beat-unit", "beat-unit-dot*", "per-minute"], where,
                           required=("beat-unit", "per-minute"))
            unit = metronome.find("beat-unit")
            if unit is not None and unit.text not in NOTE_TYPES:
                fault(where, f"unknown beat unit {unit.text!r}")
        wedge = dt.find("wedge")
        if wedge is not None and wedge.get("type") not in ("crescendo", "diminuendo", "stop", "continue"):
            fault(where, f"unknown wedge type {wedge.get('type')!r}")


def check_attributes(attributes, where):
    check_sequence(attributes, ATTRIBUTES, where)
    for key in attributes.findall("key"):
        check_sequence(key, ["cancel", "fifths", "mode"], where, required=("fifths",))
    for time in attributes.findall("time"):
        check_sequence(time, ["beats", "beat-type"], where, required=("beats", "beat-type"))
    for clef in attributes.findall("clef"):
        check_sequence(clef, ["sign", "line", "clef-octave-change"], where, required=("sign",))
    for transpose in attributes.findall("transpose"):
        check_sequence(transpose, ["diatonic", "chromatic", "octave-change", "double"], where,
                       required=("chromatic",))


def check_measure(measure, where, divisions):
    """Timing of one measure; returns the divisions in force after it."""
    position = 0
    longest = 0
    last_start = 0
    voice_ends = {}
    for child in measure:
        if child.tag not in MEASURE_CHILDREN:
            fault(where, f"<measure> may not hold <{child.tag}>")
            continue
        if child.tag == "attributes":
            check_attributes(child, where)
            d = integer(child, where, "divisions")
            if d is not None:
                if d <= 0:
                    fault(where, "divisions must be positive")
                divisions = d
        elif child.tag == "note":
            check_note(child, where)
            if child.find("grace") is not None:
                continue
            duration = integer(child, where, "duration") or 0
            if child.find("chord") is not None:
                start = last_start
            else:
                start = position
                position += duration
            last_start = start
            voice = (child.findtext("staff", "1"), child.findtext("voice", "1"))
            voice_ends[voice] = max(voice_ends.get(voice, 0), start + duration)
        elif child.tag == "backup":
            position -= integer(child, where, "duration") or 0
            if position < 0:
                fault(where, "backup before the start of the measure")
                position = 0
        elif child.tag == "forward":
            position += integer(child, where, "duration") or 0
        elif child.tag == "direction":
            check_direction(child, where)
        elif child.tag == "harmony":
            check_sequence(child, HARMONY, where, required=("kind",))
        elif child.tag == "barline":
            check_sequence(child, BARLINE, where)
            if child.get("location", "right") not in ("left", "right", "middle"):
                fault(where, "unknown barline location")
            ending = child.find("ending")
            if ending is not None and (not ending.get("number") or ending.get("type") not in (
                    "start", "stop", "discontinue")):
                fault(where, "an ending needs a number and a type")
        longest = max(longest, position)
    if divisions is None and voice_ends:
        fault(where, "notes before any divisions")
    for voice, end in voice_ends.items():
        if end != longest:
            fault(where, f"voice {voice[1]} of staff {voice[0]} ends at {end}, the measure at {longest}")
    return divisions


def main(path):
    root = ET.parse(path).getroot()
    if root.tag != "score-partwise":
        fault("document", f"root <{root.tag}>")
        return
    if root.get("version") != "4.0":
        fault("document", "version is not 4.0")
    check_sequence(root, ["work", "movement-number", "movement-title", "identification", "defaults",
                          "credit*", "part-list", "part*"], "document", required=("part-list", "part"))
    work = root.find("work")
    if work is not None:
        check_sequence(work, ["work-number", "work-title", "opus"], "work")
    identification = root.find("identification")
    if identification is not None:
        check_sequence(identification, ["creator*", "rights*", "encoding", "source", "relation*",
                                        "miscellaneous"], "identification")
    part_list = root.find("part-list")
    ids = []
    if part_list is not None:
        check_sequence(part_list, ["part-group*", "score-part*"], "part-list", required=("score-part",))
        for sp in part_list.findall("score-part"):
            check_sequence(sp, ["identification", "part-link*", "part-name", "part-name-display",
                                "part-abbreviation", "part-abbreviation-display", "group*",
                                "score-instrument*", "player*", "midi-device*", "midi-instrument*"],
                           "score-part", required=("part-name",))
            ids.append(sp.get("id"))
    if len(set(ids)) != len(ids):
        fault("part-list", "score-part ids repeat")
    parts = root.findall("part")
    if [p.get("id") for p in parts] != ids:
        fault("document", "the parts do not match the part list")
    for part in parts:
        measures = list(part)
        if not measures:
            fault(f"part {part.get('id')}", "a part without measures")
        divisions = None
        for measure in measures:
            where = f"part {part.get('id')} measure {measure.get('number')}"
            if measure.tag != "measure":
                fault(where, f"<part> may not hold <{measure.tag}>")
                continue
            if not measure.get("number"):
                fault(where, "a measure without number")
            divisions = check_measure(measure, where, divisions)


if __name__ == "__main__":
    main(sys.argv[1])
    for f in faults:
        print(f)
    sys.exit(1 if faults else 0)
