#!/usr/bin/env python3
"""Writes the bar fixtures: for each piece below a LilyPond source (NAME.ly),
a MusicXML source for MuseScore 3 (NAME.musicxml, not for the piece drawn
with LilyPond's own markup) and the notes each bar holds (NAME.notes).

A piece is a list of systems, a system a list of bars, a bar one string per
voice. A voice is written in LilyPond's absolute pitch (c' is middle C):
  c'4 fis''8. bes16.. <c' e' g'>2 r4   notes, chords and rests; the duration
                                      is always written
  ~                                   after a note: tied to the next one
  {3 ... }  {3u ... }                 a triplet, with or without its number;
  {5 ... }  {6 ... }                  five or six notes in the time of four
  {2 ... }                            two notes in the time of three
  {7:6 ... }  {3r ... }               seven in the time of six; after the
                                      numbers how the tuplet is shown: r as
                                      the ratio "3:2", v as the ratio with its
                                      note value, n its number without a
                                      bracket, b with a bracket on beamed
                                      notes, u neither; tuplets nest
  c''\breve  c''\longa  c''\maxima    a breve, a long, a maxima (and values
                                      down to the 1024th: c''1024)
  cih''  ceh''                        a quarter tone sharp or flat (no MIDI
                                      note holds it)
  ^d''8                               a grace note before the next note
  ^/d''8                              the same with a slashed stem (an
                                      acciaccatura)
  T3/4  T2/2c  K-2  P1/4              time (c: alla breve), key in fifths,
                                      pickup of that length (first bar only)
  CF  CG                              bass or treble clef (treble at first);
  CA  CT  CG8  CF8                    alto, tenor, treble sounding an octave
                                      lower, bass sounding an octave higher;
                                      after a note of the bar: changed there
  R3                                  a rest of three bars, drawn as one
  O+ O0                               from here drawn an octave low under an
                                      8va line (pitches stay as they sound), back
  O-                                  from here drawn an octave high under an
                                      8vb line
  O2  O-2                             the same two octaves off, under a 15ma
                                      or a 15mb line
  :|                                  the bar ends with a repeat sign
  X                                   the next note has a cross head
  H:diamond  H:slash                  the next note's head drawn so (also
  H:triangle  H:paren                 H:triangle, and H:paren: a normal head
                                      in parentheses)
  B!  B|                              a dashed or a plain bar line drawn
                                      before the next note, inside its bar
  !staccato !accent !tenuto !fermata  a mark on the next note (also !trill
                                      !mordent !turn !arpeggio, dynamics !p !f
                                      !mf, hairpins !cresc !dim ending at !end,
                                      slurs !( and !), a tremolo !trem16)
  !tiny !small !large !huge           the next note or chord drawn at another
                                      size (it still counts in the bar)
  Q                                   the next note's accidental printed as a
                                      courtesy (in parentheses)
  U                                   (LilyPond only) a glyph the reader does
                                      not know, drawn among the notes
  s4                                  a rest that is not drawn (a spacer)
  S2  S1                              in a piano's two staves: the voice's
                                      next notes drawn on the lower or upper
                                      staff, to the end of the bar

The notes file has one line per note or rest: system, staff, bar (from 1
in each system), voice, MIDI number or "rest", onset and duration in whole
notes from the bar's start, and the tie: "-", ">" (tied into the next bar),
"<" (held from the previous bar) or "<>". Notes tied inside a bar are one
note. A grace note has duration 0 and the onset of its main note. A bar
refused on purpose is one line: system, staff, bar, "refused", culprit.
"""

import re
import sys
from fractions import Fraction as F
from pathlib import Path

PIECES = {
    # Melodies in four meters and keys, one per system.
    "melodies": [
        ["T4/4 K1 g'4 a'8 b'8 c''4 d''4", "e''2 fis''4 g''4", "d''4 b'4 g'2"],
        ["T3/4 K-2 bes'4 c''4 d''4", "es''2 f''4", "d''2."],
        ["T6/8 K3 e''8 cis''8 a'8 b'4 gis'8", "a'4. r4.", "fis''8 e''8 d''8 cis''4."],
        ["T2/2c K-3 es''2 bes'2", "c''4 d''4 es''2", "g'1"],
    ],
    # Chords with accidentals, then in the bass clef.
    "chords": [
        ["T4/4 <c' e' g'>4 <d' f' a'>4 <e' gis' b'>2", "<f' a' c''>2 <g' b' d'' f''>2", "<c' e' g' c''>1"],
        ["CF <bes, d f>4 <a, cis e>4 <d fis a>2", "<es g bes>4. <d f as>8 <c e g>2"],
    ],
    # Two voices on one staff: stems up and down, rests in either voice.
    "voices": [
        [
            ("T4/4 e''4 d''4 c''2", "c'2 g'2"),
            ("g''8 f''8 e''8 d''8 c''2", "r4 e'4 f'2"),
            ("c''2. r4", "a'4 g'4 f'4 e'4"),
        ],
        [
            ("d''4 e''4 f''4 g''4", "b'1"),
            ("e''1", "c''2 r2"),
        ],
    ],
    # Two voices in one rhythm, told apart only by their stems.
    "same_rhythm": [
        [("T4/4 f''2 e''4 a''4", "bes'2 a'4 e'4"), ("d''4 c''4 b'2", "g'4 e'4 d'2")],
    ],
    # The same with rests in both voices at once, each voice drawing its own.
    "same_rhythm_rests": [
        [("T3/4 f''2 r4", "a'2 r4"), ("e''4 r4 d''4", "c''4 r4 g'4"), ("r4 c''2", "r4 e'2")],
    ],
    # Dotted and double-dotted values down to the 32nd.
    "dotted": [
        ["T4/4 c''4. d''8 e''4.. f''16", "g''2. a''4", "b''8. a''16 g''8.. f''32 e''2"],
        ["d''2.. c''8", "c''1"],
    ],
    # Triplets with their number, then the same without.
    "triplets": [
        ["T2/4 {3 c''8 d''8 e''8 } f''4", "{3 g''4 f''4 e''4 }", "{3 d''8 c''8 b'8 } {3 c''8 d''8 e''8 }"],
        ["{3u c''8 d''8 e''8 } f''4", "{3u g''8 f''8 e''8 } {3u d''8 c''8 b'8 }", "c''2"],
    ],
    # Triplets that are only part of a beam's notes: four under one beam,
    # after a dotted pair, after two eighths and before them.
    "beamed_triplets": [
        ["T4/4 {3 c''8 d''8 e''8 } {3 f''8 e''8 d''8 } {3 c''8 b'8 a'8 } {3 b'8 c''8 d''8 }",
         "e''8. f''16 {3 g''8 f''8 e''8 } d''2"],
        ["c''8 d''8 {3 e''8 f''8 g''8 } a''2", "{3 g''8 f''8 e''8 } d''8 c''8 b'2"],
    ],
    # Grace notes before their main notes.
    "graces": [
        ["T4/4 ^d''8 c''4 b'4 ^b'8 a'4 g'4", "^g''8 f''2 e''2", "^e''16 ^f''16 d''2 c''2"],
    ],
    # Beamed grace notes before dotted notes on a line, whose dots stand in
    # the space of the grace note before them.
    "grace_dots": [
        ["T3/4 K-1 e''2 ^a'16 ^c''16 bes'8. g'16", "^e''16 ^g''16 f''8. d''16 c''2"],
    ],
    # A pickup, a bar cut by a repeat sign and the bar that completes it.
    "pickup": [
        ["T3/4 P1/4 g'4", "c''4 d''4 e''4", "f''2 :|", "e''4", "d''2."],
        ["c''4 b'4 a'4", "g'2."],
    ],
    # Rests of several bars between bars of notes.
    "mmrests": [
        ["T4/4 c''4 d''4 e''4 f''4", "R3", "g''1", "R2"],
        ["T3/4 e''4 d''4 c''4", "R4", "c''2."],
    ],
    # Notes drawn an octave below their pitch under an 8va line.
    "ottava": [
        ["T4/4 c''4 e''4 g''4 c'''4", "O+ e'''4 g'''4 c''''2", "d''''4 b'''4 g'''2 O0", "c'''1"],
    ],
    # Ties inside a bar, over bar lines and over a line break.
    "ties": [
        ["T4/4 c''2~ c''4 d''4", "e''2 f''2~", "f''4 g''4 a''2~"],
        ["a''1~", "a''2 <c'' e''>2~", "<c'' e''>1"],
    ],
    # Close chords tied over the system breaks, two of them with a note the
    # key does not hold, whose accidental the next system prints again.
    "chord_ties": [
        ["T4/4 K-4 c''1", "r2 <f' a' c''>2~"],
        ["<f' a' c''>2 <f' aes' c''>2~", "<f' aes' c''>1~"],
        ["<f' aes' c''>2 <es' g' bes'>2", "<es' g' bes'>2 <b' des''>2~"],
        ["<b' des''>1"],
    ],
    # A glyph the reader does not know in the second bar.
    "unknown_glyph": [
        ["T4/4 c''4 d''4 e''4 f''4", "g''4 U a''4 g''4 f''4", "e''4 d''4 c''2", "c''1"],
    ],
    # A cross notehead in the first bar of the second system: a note at its
    # place on the treble staff.
    "cross_head": [
        ["T3/4 K1 g'4 a'4 b'4", "c''2 d''4"],
        ["X e''4 d''4 c''4", "b'4 a'4 g'4", "g'2."],
    ],
}
LILYPOND_ONLY = {"unknown_glyph"}
# The culprit of each bar drawn to be refused: piece -> {(system, bar): culprit}.
REFUSED = {
    "unknown_glyph": {(1, 2): "UnknownGlyph"},
}

LETTERS = "cdefgab"
SEMITONES = [0, 2, 4, 5, 7, 9, 11]
NOTE = re.compile(r"^([a-g])((?:is|es|s)*)(ih|eh)?([',]*)$")
EVENT = re.compile(r"^(r|s|<[^>]*>|[a-g][a-z]*[',]*)(\d+|\\breve|\\longa|\\maxima)(\.*)(~?)$")
BREVE = F(1, 2)  # the base of a breve: twice a whole
LONGA, MAXIMA = F(1, 4), F(1, 8)
LONG_VALUES = {"\\breve": BREVE, "\\longa": LONGA, "\\maxima": MAXIMA}
TYPES = {1: "whole", 2: "half", 4: "quarter", 8: "eighth", 16: "16th", 32: "32nd", 64: "64th", BREVE: "breve",
         128: "128th", 256: "256th", 512: "512th", 1024: "1024th", LONGA: "long", MAXIMA: "maxima"}
# The notes a tuplet of so many takes the time of.
TUPLET_NORMAL = {2: 3, 3: 2, 5: 4, 6: 4, 7: 4}
CLEFS = {"CF": "F", "CG": "G", "CA": "A", "CT": "T", "CG8": "G8", "CF8": "F8"}
DIVISIONS = 48  # per quarter: 32nds, dotted 32nds and triplet 16ths are whole numbers
SHARPS = "fcgdaeb"


class Pitch:
    def __init__(self, text):
        m = NOTE.match(text)
        if not m:
            raise ValueError(f"not a pitch: {text}")
        self.text = text
        self.letter = LETTERS.index(m.group(1))
        acc = m.group(2)
        if acc.startswith("s"):  # as, es, ases, eses: a and e take a bare "s" for "es"
            if m.group(1) not in "ae":
                raise ValueError(f"not a pitch: {text}")
            acc = "e" + acc
        self.alter = acc.count("is") - acc.count("es")
        # A quarter tone: half a semitone up or down (the MIDI number a fraction).
        self.quarter = {None: 0, "ih": 1, "eh": -1}[m.group(3)]
        self.octave = 3 + m.group(4).count("'") - m.group(4).count(",")
        self.midi = 12 * (self.octave + 1) + SEMITONES[self.letter] + self.alter
        if self.quarter:
            self.midi += F(self.quarter, 2)


class Tuplet:
    """A tuplet written with its ratio or its display, or nested: `actual`
    notes in the time of `normal`, shown as `style` says (see above), its
    `events` all the notes under it, `depth` 1 for the outermost."""

    def __init__(self, actual, normal, style, depth):
        self.actual, self.normal, self.style, self.depth = actual, normal, style, depth
        self.events = []
        self.nested = False

    def ratio(self):
        return F(self.normal, self.actual)

    def unit(self):
        """The value its ratio counts in: what it holds, in its own time, by its count."""
        return sum(e.sounding() for e in self.events) / (self.outer_ratio() * self.ratio()) / self.actual

    def outer_ratio(self):
        r = F(1)
        for t in self.events[0].tuplets:
            if t is self:
                return r
            r *= t.ratio()
        return r


class Event:
    """A note, chord or rest of one voice, or a grace note."""

    def __init__(self, pitches, base, dots, tie, grace=False):
        self.pitches, self.base, self.dots, self.tie, self.grace = pitches, base, dots, tie, grace
        self.tuplet = None  # (actual, marked, position "start"/"stop"/None)
        self.tuplets = []  # the Tuplets it is under, outermost first, where written so
        self.cross = False
        self.slash = False  # a grace note's slashed stem
        self.head = None  # "diamond", "slash", "triangle", "paren"
        self.barline = None  # "dashed" or "regular": a bar line drawn before it, inside its bar
        self.marks = []
        self.courtesy = False
        self.clef = None  # a clef change before this note
        self.unknown = False
        self.octave = 0
        self.onset = F(0)
        self.spacer = False  # a rest that is not drawn (LilyPond's "s", MusicXML's forward)
        self.staff = None  # in a piano's two staves, the staff drawn on (1 or 2) when moved by "S1" or "S2"
        self.change = None  # the staff's name ("up", "down") a LilyPond staff change before this event names

    def written(self):
        d = F(1, self.base)
        return d * (2 - F(1, 2**self.dots))

    def sounding(self):
        if self.grace:
            return F(0)
        if self.tuplets:
            ratio = F(1)
            for t in self.tuplets:
                ratio *= t.ratio()
            return self.written() * ratio
        return self.written() * (F(TUPLET_NORMAL[self.tuplet[0]], self.tuplet[0]) if self.tuplet else 1)


class Bar:
    def __init__(self):
        self.voices = []  # lists of Event
        self.time = None  # (num, den, cut)
        self.key = None
        self.clef = None
        self.pickup = None
        self.repeat_end = False
        self.rest_bars = 0
        self.length = None


def parse_event(tok, grace=False):
    m = EVENT.match(tok)
    if not m:
        raise ValueError(f"not a note: {tok}")
    head, base, dots, tie = m.groups()
    pitches = [] if head in ("r", "s") else [Pitch(p) for p in head.strip("<>").split()]
    e = Event(pitches, LONG_VALUES[base] if base in LONG_VALUES else int(base), len(dots), tie == "~", grace)
    e.spacer = head == "s"
    return e


def parse_voice(text, bar, state):
    events, open_tuplets, pending_cross, pending_unknown = [], [], False, False
    staff, pending_change = None, None  # "S1", "S2": the voice's next events drawn on that staff, to the bar's end
    pending = {"head": None, "marks": [], "courtesy": False, "clef": None, "barline": None}
    for tok in re.findall(r"\^?/?<[^>]*>\S*|\S+", text):
        if tok.startswith("T"):
            num, den = tok[1:].rstrip("c").split("/")
            bar.time = (int(num), int(den), tok.endswith("c"))
        elif tok in CLEFS:
            if events:
                pending["clef"] = CLEFS[tok]
            else:
                bar.clef = CLEFS[tok]
        elif tok.startswith("K"):
            bar.key = int(tok[1:])
        elif tok.startswith("P"):
            bar.pickup = F(tok[1:])
        elif tok.startswith("R"):
            bar.rest_bars = int(tok[1:])
        elif tok in ("O+", "O0", "O-", "O2", "O-2"):
            state["octave"] = {"O+": 1, "O0": 0, "O-": -1, "O2": 2, "O-2": -2}[tok]
        elif tok == ":|":
            bar.repeat_end = True
        elif tok == "X":
            pending_cross = True
        elif tok == "U":
            pending_unknown = True
        elif tok.startswith("H:"):
            pending["head"] = tok[2:]
        elif tok in ("B!", "B|"):
            pending["barline"] = {"B!": "dashed", "B|": "regular"}[tok]
        elif tok.startswith("!"):
            pending["marks"].append(tok[1:])
        elif tok == "Q":
            pending["courtesy"] = True
        elif tok in ("S1", "S2"):
            staff = int(tok[1])
            pending_change = {"S1": "up", "S2": "down"}[tok]
        elif m := re.match(r"^\{(\d+)(?::(\d+))?([urvnb]?)$", tok):
            actual = int(m.group(1))
            t = Tuplet(actual, int(m.group(2) or TUPLET_NORMAL[actual]), m.group(3), len(open_tuplets) + 1)
            t.nested = bool(open_tuplets)
            for outer in open_tuplets:
                outer.nested = True
            t.written_as = tok
            open_tuplets.append(t)
        elif tok == "}":
            t = open_tuplets.pop()
            group = t.events
            if not t.nested and re.match(r"^\{\du?$", t.written_as):
                for i, e in enumerate(group):
                    e.tuplet = (t.actual, t.style != "u", "start" if i == 0 else ("stop" if i == len(group) - 1 else None))
            else:
                for e in group:
                    e.tuplets.insert(0, t)
        else:
            e = parse_event(tok.lstrip("^/"), True) if tok.startswith("^") else parse_event(tok)
            e.slash = tok.startswith("^/")
            e.octave = state["octave"]
            e.cross, pending_cross = pending_cross, False
            e.unknown, pending_unknown = pending_unknown, False
            e.head, e.marks, e.courtesy, e.clef = pending["head"], pending["marks"], pending["courtesy"], pending["clef"]
            e.barline = pending["barline"]
            pending = {"head": None, "marks": [], "courtesy": False, "clef": None, "barline": None}
            if not e.grace:
                e.staff, e.change, pending_change = staff, pending_change, None
            events.append(e)
            for t in open_tuplets:
                t.events.append(e)
    return events


def parse_piece(systems):
    state = {"octave": 0, "time": None}
    parsed = []
    for system in systems:
        bars = []
        for spec in system:
            bar = Bar()
            voices = spec if isinstance(spec, tuple) else (spec,)
            bar.voices = [parse_voice(v, bar, state) for v in voices]
            if bar.time:
                state["time"] = bar.time
            num, den, _ = state["time"]
            meter = F(num, den)
            if bar.rest_bars:
                bar.length = meter * bar.rest_bars
            else:
                lengths = set()
                for voice in bar.voices:
                    t = F(0)
                    for e in voice:
                        e.onset = t
                        t += e.sounding()
                    lengths.add(t)
                if len(lengths) != 1:
                    raise ValueError(f"voices of unequal length in {spec}")
                bar.length = lengths.pop()
            bar.meter = meter
            bars.append(bar)
        parsed.append(bars)
    return parsed


def expected_lines(name, systems):
    """The notes of each bar as the music sounds: ties joined inside a bar."""
    refused = REFUSED.get(name, {})
    lines = ["# system staff bar voice midi onset dur tie"]
    chains = {}  # (voice, midi) -> the open note dict of a tie chain
    for s, bars in enumerate(systems, 1):
        for b, bar in enumerate(bars, 1):
            if (s, b) in refused:
                lines.append(f"{s} 1 {b} refused {refused[(s, b)]}")
                chains = {}
                continue
            notes = []
            if bar.rest_bars:
                notes.append({"voice": 1, "midi": None, "onset": F(0), "dur": bar.length, "held": False, "out": False})
            for v, voice in enumerate(bar.voices, 1):
                for e in voice:
                    if e.grace:
                        for p in e.pitches:
                            notes.append({"voice": v, "midi": p.midi, "onset": None, "dur": F(0),
                                          "held": False, "out": False, "grace_of": e})
                        continue
                    if not e.pitches:
                        notes.append({"voice": v, "midi": None, "onset": e.onset, "dur": e.sounding(),
                                      "held": False, "out": False})
                    for p in e.pitches:
                        midi = p.midi
                        open_note = chains.pop((v, midi), None)
                        if open_note is not None and open_note["bar"] == (s, b):
                            open_note["dur"] += e.sounding()
                            n = open_note
                        else:
                            if open_note is not None:
                                open_note["out"] = True
                            n = {"voice": v, "midi": midi, "onset": e.onset, "dur": e.sounding(),
                                 "held": open_note is not None, "out": False, "bar": (s, b)}
                            notes.append(n)
                        if e.tie:
                            chains[(v, midi)] = n
            # A grace note takes the onset of the next note of its voice.
            for v, voice in enumerate(bar.voices, 1):
                for i, e in enumerate(voice):
                    if e.grace:
                        main = next(x for x in voice[i:] if not x.grace)
                        for n in notes:
                            if n.get("grace_of") is e:
                                n["onset"] = main.onset
            lines.append(((s, b), notes))
    # Written last: a tie into the next bar marks its note only when that bar is read.
    text = []
    for line in lines:
        if isinstance(line, str):
            text.append(line)
            continue
        (s, b), notes = line
        for n in notes:
            pitch = "rest" if n["midi"] is None else str(n["midi"])
            tie = ("<" if n["held"] else "") + (">" if n["out"] else "")
            text.append(f"{s} 1 {b} {n['voice']} {pitch} {frac(n['onset'])} {frac(n['dur'])} {tie or '-'}")
    return "\n".join(text) + "\n"


def frac(f):
    return str(f.numerator) if f.denominator == 1 else f"{f.numerator}/{f.denominator}"


# ---------------------------------------------------------------------------
# LilyPond

LY_CLEFS = {"F": "bass", "G": "treble", "A": "alto", "T": "tenor", "G8": "\"treble_8\"", "F8": "\"bass^8\""}
LY_MARKS = {"staccato": "-.", "accent": "->", "tenuto": "--", "fermata": "\\fermata", "trill": "\\trill",
            "mordent": "\\mordent", "turn": "\\turn", "arpeggio": "\\arpeggio", "p": "\\p", "f": "\\f",
            "mf": "\\mf", "cresc": "\\<", "dim": "\\>", "end": "\\!", "(": "(", ")": ")"}
# Fingerings: "!finger2" sets the digit 2 by the note.
LY_MARKS.update({f"finger{d}": f"-{d}" for d in range(1, 6)})
# A note drawn smaller or larger than its staff's: two steps and one of
# LilyPond's font sizes either way.
LY_SIZES = {"tiny": "\\tiny", "small": "\\small", "large": "\\large", "huge": "\\huge"}


def ly_pitch(p, courtesy=False):
    return p.text + ("?" if courtesy else "")


def ly_event(e):
    head = ("s" if e.spacer else "r") if not e.pitches else (ly_pitch(e.pitches[0], e.courtesy) if len(e.pitches) == 1 else
                                      "<" + " ".join(ly_pitch(p, e.courtesy) for p in e.pitches) + ">")
    base = next((k for k, v in LONG_VALUES.items() if v == e.base), None) or str(e.base)
    trem = "".join(":" + m[4:] for m in e.marks if m.startswith("trem"))
    marks = "".join(LY_MARKS[m] for m in e.marks if not m.startswith("trem") and m not in LY_SIZES)
    text = f"{head}{base}{'.' * e.dots}{trem}{'~' if e.tie else ''}{marks}"
    for m in e.marks:
        if m in LY_SIZES:
            text = f"\\once {LY_SIZES[m]} " + text
    if e.cross:
        text = "\\once \\override NoteHead.style = #'cross " + text
    if e.head == "paren":
        text = "\\parenthesize " + text
    elif e.head:
        text = f"\\once \\override NoteHead.style = #'{e.head} " + text
    if e.clef:
        text = f"\\clef {LY_CLEFS[e.clef]} " + text
    if e.change:
        text = f"\\change Staff = \"{e.change}\" " + text
    if e.barline:
        text = ("\\bar \"!\" " if e.barline == "dashed" else "\\bar \"|\" ") + text
    if e.unknown:
        # A music glyph the reader has no name for, set on the staff before the note.
        text = ("\\once \\override TextScript.outside-staff-priority = ##f "
                "\\once \\override TextScript.Y-offset = #-1 " + text +
                "-\\markup \\musicglyph \"accordion.discant\"")
    return ("\\acciaccatura " if e.slash else "\\grace " if e.grace else "") + text


# How a tuplet written with its display is shown, as tweaks of its \\tuplet.
LY_TUPLET_STYLES = {
    "": "", "u": "\\tweak TupletNumber.stencil ##f \\tweak TupletBracket.stencil ##f ",
    "r": "\\tweak TupletNumber.text #tuplet-number::calc-fraction-text ",
    "n": "\\tweak TupletBracket.stencil ##f ", "b": "\\tweak TupletBracket.bracket-visibility ##t ",
}


def ly_tuplet_open(t):
    if t.style == "v":
        unit = t.unit()
        dots = 1 if unit.numerator == 3 else 0
        log = (unit.denominator // (2 if dots else 1)).bit_length() - 1
        style = ("\\tweak TupletNumber.text #(tuplet-number::append-note-wrapper "
                 f"tuplet-number::calc-fraction-text (ly:make-duration {log} {dots})) ")
    else:
        style = LY_TUPLET_STYLES[t.style]
    return f"{style}\\tuplet {t.actual}/{t.normal} {{"


def ly_voice(events, octave=0):
    out = []
    for e in events:
        if e.octave != octave:
            out.append(f"\\ottava #{e.octave}")
            octave = e.octave
        out.extend(ly_tuplet_open(t) for t in e.tuplets if t.events[0] is e)
        if e.tuplet and e.tuplet[2] == "start":
            if not e.tuplet[1]:
                out.append("\\once \\omit TupletNumber \\once \\omit TupletBracket")
            out.append(f"\\tuplet {e.tuplet[0]}/{TUPLET_NORMAL[e.tuplet[0]]} {{")
        out.append(ly_event(e))
        if e.tuplet and e.tuplet[2] == "stop":
            out.append("}")
        out.extend("}" for t in e.tuplets if t.events[-1] is e)
    return " ".join(out), octave


def ly_source(name, systems):
    key_names = {0: "c", 1: "g", 2: "d", 3: "a", 4: "e", -1: "f", -2: "bes", -3: "es", -4: "as"}
    body = []
    octave = 0
    for s, bars in enumerate(systems):
        for bar in bars:
            head = []
            if bar.clef:
                head.append(f"\\clef {LY_CLEFS[bar.clef]}")
            if bar.time:
                num, den, cut = bar.time
                head.append(("\\defaultTimeSignature " if cut else "\\numericTimeSignature ") + f"\\time {num}/{den}")
            if bar.key is not None:
                head.append(f"\\key {key_names[bar.key]} \\major")
            if bar.pickup:
                head.append(f"\\partial {bar.pickup.denominator}*{bar.pickup.numerator}")
            if bar.rest_bars:
                num, den = bar.meter.numerator, bar.meter.denominator
                music = f"\\compressMMRests {{ R{den}*{num * bar.rest_bars} }}"
            elif len(bar.voices) == 1:
                music, octave = ly_voice(bar.voices[0], octave)
            else:
                parts = [ly_voice(v)[0] for v in bar.voices]
                music = "<< { " + " } \\\\ { ".join(parts) + " } >>"
            end = "\\bar \":|.\"" if bar.repeat_end else "|"
            body.append("  " + " ".join(head + [music, end]))
        if octave:
            body.append("  \\ottava #0")
            octave = 0
        body.append("  \\break" if s + 1 < len(systems) else "  \\bar \"|.\"")
    return (f"\\version \"2.24.0\"\n% Bar fixture \"{name}\", written by make_sources.py.\n"
            "\\header { tagline = ##f }\n"
            "#(set-default-paper-size \"a5\")\n"
            "\\paper { indent = 0 }\n"
            "\\layout { \\context { \\Score \\autoLineBreaksOff } }\n"
            "\\score {\n\\new Staff {\n  \\autoBeamOn\n" + "\n".join(body) + "\n}\n"
            "\\layout { }\n\\midi { }\n}\n")


# ---------------------------------------------------------------------------
# MusicXML

XML_CLEFS = {"F": ("F", 4, 0), "G": ("G", 2, 0), "A": ("C", 3, 0), "T": ("C", 4, 0), "G8": ("G", 2, -1),
             "F8": ("F", 4, 1)}
XML_ACCIDENTALS = {-2: "flat-flat", -1: "flat", 0: "natural", 1: "sharp", 2: "double-sharp"}
# Quarter tones by the semitones and the quarter: a quarter sharp, three quarters sharp and so on.
XML_QUARTER_ACCIDENTALS = {(0, 1): "quarter-sharp", (1, 1): "three-quarters-sharp", (0, -1): "quarter-flat",
                           (-1, -1): "three-quarters-flat"}
XML_ARTICULATIONS = {"staccato", "accent", "tenuto"}
# MuseScore 3.2 lays out nothing after a <mordent/> or <inverted-mordent/> it
# imports (the rest of the page is left empty); the mordent is written as the
# inverted turn, another ornament over the note that it draws.
XML_ORNAMENTS = {"trill": "<trill-mark/>", "mordent": "<inverted-turn/>", "turn": "<turn/>"}
# MusicXML has one smaller size (a cue note's, though the note still counts)
# and one larger.
XML_SIZES = {"tiny": "cue", "small": "cue", "large": "large", "huge": "large"}
XML_DIRECTIONS = {"cresc": '<wedge type="crescendo"/>', "dim": '<wedge type="diminuendo"/>', "end": '<wedge type="stop"/>',
                  "p": "<dynamics><p/></dynamics>", "f": "<dynamics><f/></dynamics>", "mf": "<dynamics><mf/></dynamics>"}


def xml_clef(kind, number=None):
    sign, line, octave = XML_CLEFS[kind]
    change = f"<clef-octave-change>{octave}</clef-octave-change>" if octave else ""
    attr = f' number="{number}"' if number else ""
    return f"<clef{attr}><sign>{sign}</sign><line>{line}</line>{change}</clef>"


def xml_directions(e):
    """The dynamics and hairpin ends written before a note."""
    return "".join(f'<direction placement="below"><direction-type>{XML_DIRECTIONS[m]}</direction-type></direction>'
                   for m in e.marks if m in XML_DIRECTIONS)


def xml_note(e, p, chord, voice, beam, stem, divisions=DIVISIONS):
    if e.spacer:
        return f"<forward><duration>{int(e.sounding() * 4 * divisions)}</duration><voice>{voice}</voice></forward>"
    out = ["<note>"]
    if e.grace:
        out.append('<grace slash="yes"/>' if e.slash else "<grace/>")
    if chord:
        out.append("<chord/>")
    if p is None:
        out.append("<rest/>")
    else:
        step = "CDEFGAB"[p.letter]
        alter = f"<alter>{p.alter}</alter>" if p.alter else ""
        if p.quarter:
            alter = f"<alter>{p.alter + p.quarter / 2}</alter>"
        out.append(f"<pitch><step>{step}</step>{alter}<octave>{p.octave}</octave></pitch>")
    if not e.grace:
        out.append(f"<duration>{int(e.sounding() * 4 * divisions)}</duration>")
    if getattr(e, "tie_in", False) and p is not None:
        out.append('<tie type="stop"/>')
    if e.tie:
        out.append('<tie type="start"/>')
    size = next((f' size="{XML_SIZES[m]}"' for m in e.marks if m in XML_SIZES), "")
    out.append(f"<voice>{voice}</voice><type{size}>{TYPES[e.base]}</type>" + "<dot/>" * e.dots)
    if e.courtesy and p is not None:
        out.append(f'<accidental cautionary="yes" parentheses="yes">{XML_ACCIDENTALS[p.alter]}</accidental>')
    elif p is not None and p.quarter:
        out.append(f"<accidental>{XML_QUARTER_ACCIDENTALS[(p.alter, p.quarter)]}</accidental>")
    if e.tuplet:
        out.append(f"<time-modification><actual-notes>{e.tuplet[0]}</actual-notes>"
                   f"<normal-notes>{TUPLET_NORMAL[e.tuplet[0]]}</normal-notes></time-modification>")
    if e.tuplets:
        actual, normal = 1, 1
        for t in e.tuplets:
            actual, normal = actual * t.actual, normal * t.normal
        out.append(f"<time-modification><actual-notes>{actual}</actual-notes>"
                   f"<normal-notes>{normal}</normal-notes></time-modification>")
    if stem and p is not None:
        out.append(f"<stem>{stem}</stem>")
    if e.cross:
        out.append("<notehead>x</notehead>")
    if e.head == "paren":
        out.append('<notehead parentheses="yes">normal</notehead>')
    elif e.head:
        out.append(f"<notehead>{e.head}</notehead>")
    if e.staff:
        out.append(f"<staff>{e.staff}</staff>")
    if not chord:
        for level, kind in beam:
            out.append(f'<beam number="{level}">{kind}</beam>')
    notations = []
    if getattr(e, "tie_in", False):
        notations.append('<tied type="stop"/>')
    if e.tie:
        notations.append('<tied type="start"/>')
    if e.tuplet and e.tuplet[2]:
        if e.tuplet[2] == "start":
            marks = "" if e.tuplet[1] else ' bracket="no" show-number="none"'
            notations.append(f'<tuplet type="start"{marks}/>')
        else:
            notations.append('<tuplet type="stop"/>')
    if not chord:
        notations.extend(xml_tuplet(t, "start") for t in e.tuplets if t.events[0] is e)
        notations.extend(xml_tuplet(t, "stop") for t in reversed(e.tuplets) if t.events[-1] is e)
    if "(" in e.marks and not chord:
        notations.append('<slur type="start" number="1"/>')
    if ")" in e.marks and not chord:
        notations.append('<slur type="stop" number="1"/>')
    if "fermata" in e.marks and not chord:
        notations.append("<fermata/>")
    if "arpeggio" in e.marks:
        notations.append("<arpeggiate/>")
    articulations = "".join(f"<{m}/>" for m in e.marks if m in XML_ARTICULATIONS)
    if articulations and not chord:
        notations.append(f"<articulations>{articulations}</articulations>")
    fingerings = "".join(f"<fingering>{m[6:]}</fingering>" for m in e.marks if m.startswith("finger"))
    if fingerings and not chord:
        notations.append(f"<technical>{fingerings}</technical>")
    ornaments = "".join(XML_ORNAMENTS[m] for m in e.marks if m in XML_ORNAMENTS)
    ornaments += "".join(f'<tremolo type="single">{beam_levels_of(int(m[4:])) - beam_levels(e)}</tremolo>'
                         for m in e.marks if m.startswith("trem"))
    if ornaments and not chord:
        notations.append(f"<ornaments>{ornaments}</ornaments>")
    if notations:
        out.append("<notations>" + "".join(notations) + "</notations>")
    out.append("</note>")
    return "".join(out)


# How a tuplet written with its display is shown, as a MusicXML <tuplet>'s attributes.
XML_TUPLET_STYLES = {"": "", "u": ' bracket="no" show-number="none"', "r": ' show-number="both"',
                     "v": ' show-number="both" show-type="actual"', "n": ' bracket="no"', "b": ' bracket="yes"'}


def xml_tuplet(t, kind):
    """A tuplet's start or stop, numbered by its depth; a start says its
    numbers and their note value, as a nested one needs."""
    if kind == "stop":
        return f'<tuplet type="stop" number="{t.depth}"/>'
    unit = t.unit()
    dots = "<tuplet-dot/>" if unit.numerator == 3 else ""
    kind_name = TYPES[unit.denominator // (2 if dots else 1)]
    return (f'<tuplet type="start" number="{t.depth}"{XML_TUPLET_STYLES[t.style]}>'
            f"<tuplet-actual><tuplet-number>{t.actual}</tuplet-number><tuplet-type>{kind_name}</tuplet-type>{dots}"
            f"</tuplet-actual><tuplet-normal><tuplet-number>{t.normal}</tuplet-number><tuplet-type>{kind_name}"
            f"</tuplet-type>{dots}</tuplet-normal></tuplet>")


def beam_levels_of(base):
    return {8: 1, 16: 2, 32: 3, 64: 4, 128: 5, 256: 6, 512: 7, 1024: 8}.get(base, 0)


def beam_levels(e):
    return beam_levels_of(e.base)


def beams_of(voice, beat):
    """Beams of the notes shorter than a quarter inside one beat (a triplet is one group)."""
    out = [[] for _ in voice]
    groups, current, current_beat = [], [], None
    for i, e in enumerate(voice):
        b = e.onset // beat
        # A tuplet's notes are beamed together; one written with its display
        # or nested starts a beam of its own.
        in_tuplet = e.tuplet or (e.tuplets and e.tuplets[0].events[0] is not e)
        opens = bool(e.tuplets) and e.tuplets[0].events[0] is e
        if (e.grace or not e.pitches or beam_levels(e) == 0 or (current and b != current_beat and not in_tuplet) or
                opens):
            if len(current) > 1:
                groups.append(current)
            current = []
        if not e.grace and e.pitches and beam_levels(e) > 0:
            if not current:
                current_beat = b
            current.append(i)
    if len(current) > 1:
        groups.append(current)
    for g in groups:
        for level in range(1, 9):
            for k, i in enumerate(g):
                if beam_levels(voice[i]) < level:
                    continue
                prev = k > 0 and beam_levels(voice[g[k - 1]]) >= level
                nxt = k + 1 < len(g) and beam_levels(voice[g[k + 1]]) >= level
                kind = ("continue" if prev and nxt else "end" if prev else "begin" if nxt else
                        "backward hook" if k > 0 else "forward hook")
                out[i].append((level, kind))
    return out


def divisions_of(systems):
    """Divisions per quarter that give every note a whole number: 48, or a
    multiple of it where quintuplets need one."""
    values = [e.sounding() * 4 for bars in systems for bar in bars for v in bar.voices for e in v]
    k = 1
    while any((x * DIVISIONS * k).denominator != 1 for x in values):
        k += 1
    return DIVISIONS * k


def xml_source(name, systems):
    divisions = divisions_of(systems)
    parts = []
    number = 0
    prev_tied = {}
    for s, bars in enumerate(systems):
        for b, bar in enumerate(bars):
            number += 1
            implicit = ' implicit="yes"' if bar.pickup else ""
            m = [f'<measure number="{number}"{implicit}>']
            if s > 0 and b == 0:
                m.append('<print new-system="yes"/>')
            attrs = []
            if s == 0 and b == 0:
                attrs.append(f"<divisions>{divisions}</divisions>")
            if bar.key is not None:
                attrs.append(f"<key><fifths>{bar.key}</fifths></key>")
            if bar.time:
                num, den, cut = bar.time
                symbol = ' symbol="cut"' if cut else ""
                attrs.append(f"<time{symbol}><beats>{num}</beats><beat-type>{den}</beat-type></time>")
            if bar.clef or (s == 0 and b == 0):
                attrs.append(xml_clef(bar.clef or "G"))
            if bar.rest_bars:
                attrs.append(f"<measure-style><multiple-rest>{bar.rest_bars}</multiple-rest></measure-style>")
            if attrs:
                m.append("<attributes>" + "".join(attrs) + "</attributes>")
            if bar.rest_bars:
                whole = int(bar.meter * 4 * divisions)
                for k in range(bar.rest_bars):
                    if k > 0:
                        number += 1
                        m.append(f'</measure><measure number="{number}">')
                    m.append(f'<note><rest measure="yes"/><duration>{whole}</duration><voice>1</voice></note>')
            compound = bar.meter.denominator == 8 and bar.meter.numerator % 3 == 0
            beat = F(3, 8) if compound else F(1, bar.meter.denominator)
            for v, voice in enumerate(bar.voices, 1):
                if v > 1:
                    m.append(f"<backup><duration>{int(bar.length * 4 * divisions)}</duration></backup>")
                stem = None if len(bar.voices) == 1 else ("up" if v == 1 else "down")
                beams = beams_of(voice, beat)
                octave = prev_tied.get(("octave", v), 0)
                for e, beam in zip(voice, beams):
                    if e.clef:
                        m.append(f"<attributes>{xml_clef(e.clef)}</attributes>")
                    if e.barline:
                        m.append(f'<barline location="middle"><bar-style>{e.barline}</bar-style></barline>')
                    m.append(xml_directions(e))
                    if e.octave != octave:
                        if octave and e.octave:
                            size = 15 if abs(octave) == 2 else 8
                            m.append(f'<direction placement="above"><direction-type><octave-shift type="stop" size="{size}"/>'
                                     "</direction-type></direction>")
                        kind = "stop" if not e.octave else "down" if e.octave > 0 else "up"
                        place = "below" if (e.octave or octave) < 0 else "above"
                        size = 15 if abs(e.octave or octave) == 2 else 8
                        m.append(f'<direction placement="{place}"><direction-type><octave-shift type="{kind}" size="{size}"/>'
                                 f"</direction-type></direction>")
                        octave = e.octave
                    e.tie_in = not e.grace and prev_tied.get(v, False)
                    if not e.grace:
                        prev_tied[v] = e.tie
                    if e.unknown:
                        raise ValueError("drawn with LilyPond only")
                    pitches = e.pitches or [None]
                    for k, p in enumerate(pitches):
                        m.append(xml_note(e, p, k > 0, v, beam, stem, divisions))
                prev_tied[("octave", v)] = octave
            if bar.repeat_end:
                m.append('<barline location="right"><bar-style>light-heavy</bar-style>'
                         '<repeat direction="backward"/></barline>')
            if s + 1 == len(systems) and b + 1 == len(bars):
                m.append('<barline location="right"><bar-style>light-heavy</bar-style></barline>')
            m.append("</measure>")
            parts.append("".join(m))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 3.1 Partwise//EN" '
            '"http://www.musicxml.org/dtds/partwise.dtd">\n'
            f'<!-- Bar fixture "{name}", written by make_sources.py. -->\n'
            '<score-partwise version="3.1">\n'
            '<defaults><page-layout><page-height>1190</page-height><page-width>842</page-width></page-layout></defaults>\n'
            '<part-list><score-part id="P1"><part-name print-object="no">Music</part-name></score-part></part-list>\n'
            '<part id="P1">\n' + "\n".join(parts) + "\n</part>\n</score-partwise>\n")


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
    for name, spec in PIECES.items():
        systems = parse_piece(spec)
        (out / f"{name}.ly").write_text(ly_source(name, systems))
        (out / f"{name}.notes").write_text(expected_lines(name, systems))
        if name not in LILYPOND_ONLY:
            (out / f"{name}.musicxml").write_text(xml_source(name, systems))


if __name__ == "__main__":
    main()
