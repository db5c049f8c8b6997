#!/usr/bin/env python3
"""Writes a long piano piece of twenty pages, five systems of four bars to a
page, as a LilyPond source (long.ly), a MusicXML source for MuseScore 3
(long.musicxml) and an ABC source for abcm2ps (long.abc). The right hand plays quarters and eighths, the left hand
half notes and quarters, both in 4/4 and C major, the same notes on every
run (a fixed seed). engrave.sh beside this file engraves them."""

import random

PAGES, SYSTEMS, BARS = 20, 5, 4
STEPS = "cdefgab"

rng = random.Random(20261227)


def right_bar():
    # Four beats: a quarter or two eighths each, between c' and g''.
    beats = []
    for _ in range(4):
        if rng.random() < 0.5:
            beats.append([(rng.randrange(0, 12), 8), (rng.randrange(0, 12), 8)])
        else:
            beats.append([(rng.randrange(0, 12), 4)])
    return [n for b in beats for n in b]


def left_bar():
    if rng.random() < 0.5:
        return [(rng.randrange(0, 7), 2), (rng.randrange(0, 7), 2)]
    return [(rng.randrange(0, 7), 4) for _ in range(4)]


bars = [(right_bar(), left_bar()) for _ in range(PAGES * SYSTEMS * BARS)]


def ly_pitch(step, octave_marks):
    return STEPS[step % 7] + octave_marks[step // 7]


def ly_voice(notes, octaves):
    return " ".join(ly_pitch(s, octaves) + str(d) for s, d in notes)


def write_ly():
    right, left = [], []
    for i, (r, l) in enumerate(bars):
        music = ly_voice(r, ["'", "''"])
        if (i + 1) % (SYSTEMS * BARS) == 0 and i + 1 < len(bars):
            music += " \\pageBreak"
        elif (i + 1) % BARS == 0 and i + 1 < len(bars):
            music += " \\break"
        right.append(music)
        left.append(ly_voice(l, [""]))
    with open("long.ly", "w") as f:
        f.write('\\version "2.24.0"\n\\header { tagline = ##f }\n')
        f.write('\\paper { #(set-paper-size "a4") }\n')
        f.write("\\score {\n  \\new PianoStaff <<\n")
        f.write("    \\new Staff { \\clef treble \\time 4/4 \\autoBreaksOff \\autoPageBreaksOff\n      ")
        f.write(" |\n      ".join(right))
        f.write(' \\bar "|." }\n')
        f.write("    \\new Staff { \\clef bass \\time 4/4\n      ")
        f.write(" |\n      ".join(left))
        f.write(" }\n  >>\n  \\layout { }\n}\n")


def xml_note(step, octave_base, dur, staff):
    names = {2: ("half", 8), 4: ("quarter", 4), 8: ("eighth", 2)}
    kind, divisions = names[dur]
    s = STEPS[step % 7].upper()
    octave = octave_base + step // 7
    return (f"<note><pitch><step>{s}</step><octave>{octave}</octave></pitch>"
            f"<duration>{divisions}</duration><voice>{staff}</voice><type>{kind}</type>"
            f"<staff>{staff}</staff></note>")


def write_musicxml():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<score-partwise version="3.1">',
           '<part-list><score-part id="P1"><part-name>Piano</part-name></score-part></part-list>',
           '<part id="P1">']
    for i, (r, l) in enumerate(bars):
        out.append(f'<measure number="{i + 1}">')
        if i == 0:
            out.append("<attributes><divisions>4</divisions><key><fifths>0</fifths></key>"
                       "<time><beats>4</beats><beat-type>4</beat-type></time><staves>2</staves>"
                       "<clef number=\"1\"><sign>G</sign><line>2</line></clef>"
                       "<clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>")
        elif i % (SYSTEMS * BARS) == 0:
            out.append('<print new-page="yes"/>')
        elif i % BARS == 0:
            out.append('<print new-system="yes"/>')
        out.extend(xml_note(s, 4, d, 1) for s, d in r)
        out.append("<backup><duration>16</duration></backup>")
        out.extend(xml_note(s, 2, d, 2) for s, d in l)
        out.append("</measure>")
    out.append("</part></score-partwise>")
    with open("long.musicxml", "w") as f:
        f.write("\n".join(out) + "\n")


def abc_pitch(step, octave):
    # octave 4 from c' (C D ... B, then c d ... b), octave 3 below it (C, ...).
    name = STEPS[step % 7]
    if octave == 3:
        return name.upper() + ","
    return name.upper() if step < 7 else name


def write_abc():
    lines = ["X:1", "T:Long", "M:4/4", "L:1/8", "K:C", "%%staves {1 2}", "V:1 clef=treble", "V:2 clef=bass"]
    per_system = BARS
    for at in range(0, len(bars), per_system):
        if at and at % (SYSTEMS * BARS) == 0:
            lines.append("%%newpage")
        right, left = [], []
        for r, l in bars[at:at + per_system]:
            right.append(abc_bar(r, 4))
            left.append(abc_bar(l, 3))
        end = "|]" if at + per_system >= len(bars) else "|"
        lines.append("[V:1] " + " | ".join(right) + " " + end)
        lines.append("[V:2] " + " | ".join(left) + " " + end)
    with open("long.abc", "w") as f:
        f.write("\n".join(lines) + "\n")


def abc_bar(notes, octave):
    # L:1/8: an eighth has no length, a quarter 2, a half 4. The two eighths
    # of a beat are written together so that they share a beam; beats apart.
    beats, pair = [], []
    for s, d in notes:
        note = abc_pitch(s, octave) + {8: "", 4: "2", 2: "4"}[d]
        if d != 8:
            beats.append(note)
            continue
        pair.append(note)
        if len(pair) == 2:
            beats.append("".join(pair))
            pair = []
    return " ".join(beats)


write_ly()
write_musicxml()
write_abc()
