#!/usr/bin/env python3
"""Writes the accuracy corpus: from one model per piece, a LilyPond source
(NAME.ly), a MusicXML source for MuseScore 3 (NAME.musicxml), an ABC source
for abcm2ps (NAME.abc) and the truth file (NAME.truth) the accuracy tool
compares each engraved page with.

  make_corpus.py [FOLDER]      (the corpus folder beside this script by default)

The pieces are made from a seeded random walk, so the same script always
writes the same files. A piece sets one staff or two (treble and bass), its
key and meter, and which of these it uses: chords, a second voice on a staff,
ties (inside a bar, over a bar line and over a line break), triplets, grace
notes, repeat signs and first and second endings. Systems and pages are
broken where the model says, in all three sources.

The truth file has one line per note or rest:
  page system staff bar voice midi|rest onset dur tie
pages, systems (on their page), staves (in their system) and bars (in their
system) counted from 1; onset and duration in whole notes from the bar's
start; the tie "-", ">" (tied into the next bar), "<" (held from the previous
bar) or "<>". Notes tied inside a bar are one note. A grace note has
duration 0 and the onset of its main note. Voices are labels, counted from 1
on each staff.
"""

import random
import sys
from fractions import Fraction as F
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "data" / "bars"))
import make_sources as ms  # noqa: E402  (the bar fixtures' notes, LilyPond events and MusicXML notes)

KEY_NAMES = {0: "c", 1: "g", 2: "d", 3: "a", 4: "e", 5: "b", -1: "f", -2: "bes", -3: "es", -4: "as", -5: "des"}
ABC_KEYS = {0: "C", 1: "G", 2: "D", 3: "A", 4: "E", 5: "B", -1: "F", -2: "Bb", -3: "Eb", -4: "Ab", -5: "Db"}

# name: staves, key (fifths), meter (num, den, cut), pages (systems per page),
# bars per system, features, seed.
PIECES = [
    ("air", "G", 1, (4, 4, False), [5], 4, {"ties"}, 1),
    ("waltz", "G", -2, (3, 4, False), [5], 4, {"chords", "ties", "repeats"}, 2),
    ("jig", "G", 3, (6, 8, False), [5], 4, {"repeats", "ties"}, 3),
    ("duet", "G", -1, (4, 4, False), [4], 4, {"voices"}, 4),
    ("triplets", "G", 4, (2, 4, False), [5], 4, {"triplets"}, 5),
    ("ornaments", "G", 2, (4, 4, False), [5], 4, {"graces", "ties"}, 6),
    ("march", "G", -3, (2, 2, True), [5], 4, {"chords", "repeats"}, 7),
    ("song", "G", -4, (4, 4, False), [5, 4], 4, {"ties", "chords"}, 8),
    ("minuet", "GF", 0, (3, 4, False), [4], 4, {"chords", "repeats"}, 9),
    ("chorale", "GF", -1, (4, 4, False), [4], 4, {"voices", "ties"}, 10),
    ("sonatina", "GF", 2, (4, 4, False), [4, 3], 4, {"ties", "chords", "triplets"}, 11),
    ("barcarolle", "GF", -2, (6, 8, False), [4], 4, {"graces", "ties"}, 12),
    ("gavotte", "GF", 1, (2, 2, True), [4], 4, {"chords", "voices", "repeats"}, 13),
    ("landler", "G", -5, (3, 8, False), [5], 5, {"ties", "graces"}, 14),
]

LETTERS = "cdefgab"
SHARPS = "fcgdaeb"
RANGES = {"up": (65, 81), "low": (52, 64), "bass": (48, 62), "bass_low": (36, 47)}


def key_alters(fifths):
    alters = [0] * 7
    for i in range(abs(fifths)):
        letter = LETTERS.index(SHARPS[i] if fifths > 0 else SHARPS[6 - i])
        alters[letter] = 1 if fifths > 0 else -1
    return alters


def pitch_name(step, alter):
    """A LilyPond absolute pitch from a diatonic step (octave * 7 + letter, middle C 28) and an alteration."""
    letter, octave = LETTERS[step % 7], step // 7
    acc = "is" * alter if alter > 0 else "es" * -alter
    if acc.startswith("es") and letter in "ae":
        acc = acc[1:]
    marks = "'" * (octave - 3) if octave >= 3 else "," * (3 - octave)
    return letter + acc + marks


def step_midi(step, alter):
    return 12 * (step // 7 + 1) + ms.SEMITONES[step % 7] + alter


def duration_text(d):
    """A LilyPond duration (base and dots) for a written value."""
    for base in (1, 2, 4, 8, 16):
        for dots in (0, 1, 2):
            if F(1, base) * (2 - F(1, 2**dots)) == d:
                return f"{base}{'.' * dots}"
    raise ValueError(f"no single value lasts {d}")


def beat_patterns(meter):
    num, den, cut = meter
    if den == 8 and num % 3 == 0:
        return F(3, 8), [[F(3, 8)], [F(1, 8)] * 3, [F(1, 4), F(1, 8)], [F(3, 16), F(1, 16), F(1, 8)]], [F(3, 4)]
    if cut:
        return F(1, 2), [[F(1, 2)], [F(1, 4)] * 2, [F(3, 8), F(1, 8)], [F(1, 4), F(1, 8), F(1, 8)]], [F(1)]
    beat = F(1, den)
    patterns = [[beat], [beat / 2] * 2, [beat * 3 / 4, beat / 4], [beat / 4, beat / 4, beat / 2], [beat / 4] * 4]
    return beat, patterns, [beat * 2, beat * 3]


class Walk:
    """A voice's random walk over the key's steps inside a MIDI range."""

    def __init__(self, rng, fifths, lo, hi):
        self.rng, self.alters, self.lo, self.hi = rng, key_alters(fifths), lo, hi
        self.step = next(s for s in range(70) if step_midi(s, 0) >= (lo + hi) // 2)

    def next(self, chromatic=0.0):
        for _ in range(20):
            s = self.step + self.rng.choice([-2, -1, -1, 1, 1, 2, 0, 3, -3])
            alter = self.alters[s % 7]
            if self.rng.random() < chromatic:
                alter += self.rng.choice([-1, 1])
            if self.lo <= step_midi(s, alter) <= self.hi and abs(alter) <= 1:
                self.step = s
                return s, alter
        return self.step, self.alters[self.step % 7]

    def chord_below(self, step, size):
        return [(step - 2 * i, self.alters[(step - 2 * i) % 7]) for i in range(1, size)]


def voice_tokens(rng, walk, meter, features, simple, tie_into):
    """One bar of one voice: its LilyPond tokens and the pitch its last note ties into the next bar, if any."""
    beat, patterns, long_values = beat_patterns(meter)
    num, den, _ = meter
    length = F(num, den)
    tokens, t = [], F(0)
    held = tie_into
    while t < length:
        left = length - t
        if held:
            values = [min(beat, left)]
        elif simple:
            choices = [v for v in long_values + [beat] if v <= left]
            values = [rng.choice(choices)]
        elif rng.random() < 0.25 and any(v <= left for v in long_values):
            values = [rng.choice([v for v in long_values if v <= left])]
        elif "triplets" in features and rng.random() < 0.35 and beat in (F(1, 4), F(1, 2)):
            values = "triplet"
        else:
            values = rng.choices(patterns, weights=[4, 3, 1, 1, 1][: len(patterns)])[0]
        if values == "triplet":
            notes = [pitch_name(*walk.next()) + duration_text(beat / 2) for _ in range(3)]
            tokens += ["{3"] + notes + ["}"]
            t += beat
            continue
        for v in values:
            if held:
                name, held = held, None
            elif rng.random() < 0.08 and t > 0:
                tokens.append("r" + duration_text(v))
                t += v
                continue
            else:
                step, alter = walk.next(chromatic=0.06)
                name = pitch_name(step, alter)
                if "chords" in features and v >= beat and rng.random() < 0.4:
                    name = "<" + " ".join([pitch_name(*p) for p in walk.chord_below(step, 3)][::-1] + [name]) + ">"
                if "graces" in features and rng.random() < 0.12 and not name.startswith("<"):
                    grace = pitch_name(step + 1, walk.alters[(step + 1) % 7])
                    tokens.append("^" + grace + "8")
            tokens.append(name + duration_text(v))
            t += v
    return tokens


def make_bars(piece):
    """The bars of a piece, each a list of staves, each a list of voices (LilyPond tokens), and its form marks."""
    name, staves, fifths, meter, pages, per_system, features, seed = piece
    rng = random.Random(seed)
    count = sum(pages) * per_system
    walks = {
        ("G", 1): Walk(rng, fifths, *RANGES["up"]),
        ("G", 2): Walk(rng, fifths, *RANGES["low"]),
        ("F", 1): Walk(rng, fifths, *RANGES["bass"]),
        ("F", 2): Walk(rng, fifths, *RANGES["bass_low"]),
    }
    form = {}
    if "repeats" in features and count >= 8:
        # |: bars 1-4 :|, then |: bars 5.. with a first and a second ending
        # in bars 7 and 8.
        form = {0: {"start"}, 3: {"end"}, 4: {"start"}, 6: {"volta1", "end"}, 7: {"volta2"}}
    bars = []
    ties = {}
    for b in range(count):
        staff_list = []
        for clef in staves:
            # A note tied into the bar keeps it to one voice: LilyPond ties
            # no note into or out of a bar's own pair of voices.
            into = ties.pop((clef, 1), None)
            two = "voices" in features and not into and rng.random() < 0.6
            voices = []
            for v in (1, 2) if two else (1,):
                simple = clef == "F" or v == 2
                # No chords beside a second voice: the voices stay apart.
                own = features - ({"graces"} if v == 2 else set()) - ({"chords"} if two else set())
                toks = voice_tokens(rng, walks[(clef, v)], meter, own, simple and rng.random() < 0.7,
                                    into if v == 1 else None)
                voices.append(toks)
            staff_list.append(voices)
        bars.append(staff_list)
        # Ties: the last note of a top voice into the first note of the next bar,
        # or two notes inside a bar.
        if "ties" in features:
            for s, clef in enumerate(staves):
                toks = staff_list[s][0]
                last = toks[-1]
                plain = b not in form and b + 1 not in form and len(staff_list[s]) == 1
                if b + 1 < count and plain and rng.random() < 0.3 and last[0] != "r" and last != "}":
                    toks[-1] = last + "~"
                    ties[(clef, 1)] = last.rstrip("0123456789.")
    return bars, form


def parse_bars(piece, bars):
    """The bars parsed into the bar fixtures' events, with onsets: bar -> staff -> voice -> events."""
    meter = piece[3]
    length = F(meter[0], meter[1])
    out = []
    for staves in bars:
        parsed = []
        for voices in staves:
            vs = []
            for toks in voices:
                bar = ms.Bar()
                events = ms.parse_voice(" ".join(toks), bar, {"octave": 0})
                t = F(0)
                for e in events:
                    e.onset = t
                    t += e.sounding()
                if t != length:
                    raise ValueError(f"{piece[0]}: a voice lasts {t}: {toks}")
                vs.append(events)
            parsed.append(vs)
        out.append(parsed)
    return out


def layout(piece):
    """(page, system, bar in system) of each bar, all from 1."""
    pages, per_system = piece[4], piece[5]
    out = []
    for p, systems in enumerate(pages, 1):
        for s in range(1, systems + 1):
            for b in range(1, per_system + 1):
                out.append((p, s, b))
    return out


# ---------------------------------------------------------------------------
# Truth


def truth_text(piece, parsed):
    places = layout(piece)
    lines = ["# page system staff bar voice midi onset dur tie"]
    chains = {}  # (staff, voice, midi) -> the open note of a tie chain
    rows = []
    for i, staves in enumerate(parsed):
        for st, voices in enumerate(staves, 1):
            notes = []
            for v, voice in enumerate(voices, 1):
                for k, e in enumerate(voice):
                    if e.grace:
                        main = next(x for x in voice[k:] if not x.grace)
                        notes += [{"voice": v, "midi": p.midi, "onset": main.onset, "dur": F(0), "held": False,
                                   "out": False} for p in e.pitches]
                        continue
                    if not e.pitches:
                        notes.append({"voice": v, "midi": None, "onset": e.onset, "dur": e.sounding(), "held": False,
                                      "out": False})
                    for p in e.pitches:
                        open_note = chains.pop((st, v, p.midi), None)
                        if open_note is not None and open_note["bar"] == i:
                            open_note["dur"] += e.sounding()
                            n = open_note
                        else:
                            if open_note is not None:
                                open_note["out"] = True
                            n = {"voice": v, "midi": p.midi, "onset": e.onset, "dur": e.sounding(),
                                 "held": open_note is not None, "out": False, "bar": i}
                            notes.append(n)
                        if e.tie:
                            chains[(st, v, p.midi)] = n
            rows.append((places[i], st, notes))
    for (page, system, bar), st, notes in rows:
        for n in notes:
            pitch = "rest" if n["midi"] is None else str(n["midi"])
            tie = ("<" if n["held"] else "") + (">" if n["out"] else "")
            lines.append(f"{page} {system} {st} {bar} {n['voice']} {pitch} {ms.frac(n['onset'])} "
                         f"{ms.frac(n['dur'])} {tie or '-'}")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------
# LilyPond


def ly_repeat_commands(form, i, count):
    """The repeat commands at the bar line before bar i (i == count: after the last bar)."""
    before, here = form.get(i - 1, set()), form.get(i, set()) if i < count else set()
    cmds = []
    if "volta1" in before or "volta2" in before:
        cmds.append("(volta #f)")
    if "end" in before:
        cmds.append("end-repeat")
    if "start" in here:
        cmds.append("start-repeat")
    for n in (1, 2):
        if f"volta{n}" in here:
            cmds.append(f'(volta "{n}.")')
    return "\\set Score.repeatCommands = #'(" + " ".join(cmds) + ")" if cmds else ""


def ly_source(piece, parsed, form):
    name, staves, fifths, meter, pages, per_system = piece[:6]
    places = layout(piece)
    count = len(parsed)
    num, den, cut = meter
    texts = []
    for st, clef in enumerate(staves):
        body = ["\\clef " + ("bass" if clef == "F" else "treble"),
                ("\\defaultTimeSignature " if cut else "\\numericTimeSignature ") + f"\\time {num}/{den}",
                f"\\key {KEY_NAMES[fifths]} \\major"]
        for i, bar in enumerate(parsed):
            line = []
            if st == 0:
                cmd = ly_repeat_commands(form, i, count)
                if cmd:
                    line.append(cmd)
            voices = bar[st]
            if len(voices) == 1:
                line.append(ms.ly_voice(voices[0])[0])
            else:
                line.append("<< { " + " } \\\\ { ".join(ms.ly_voice(v)[0] for v in voices) + " } >>")
            line.append("|")
            if st == 0 and i + 1 < count:
                if places[i + 1][0] != places[i][0]:
                    line.append("\\pageBreak")
                elif places[i + 1][1] != places[i][1]:
                    line.append("\\break")
            body.append(" ".join(line))
        if st == 0:
            cmd = ly_repeat_commands(form, count, count)
            body.append(cmd if cmd else "\\bar \"|.\"")
        texts.append("\\new Staff {\n  \\autoBeamOn\n  " + "\n  ".join(body) + "\n}")
    music = texts[0] if len(texts) == 1 else "\\new PianoStaff <<\n" + "\n".join(texts) + "\n>>"
    return (f"\\version \"2.24.0\"\n% Accuracy piece \"{name}\", written by make_corpus.py.\n"
            "\\header { tagline = ##f }\n"
            "#(set-default-paper-size \"a4\")\n"
            "\\paper { indent = 0 }\n"
            "\\layout { \\context { \\Score \\autoLineBreaksOff \\autoPageBreaksOff } }\n"
            "\\score {\n" + music + "\n\\layout { }\n\\midi { }\n}\n")


# ---------------------------------------------------------------------------
# MusicXML


def xml_barlines(form, i, last):
    marks = form.get(i, set())
    left, right = [], []
    if "start" in marks or any(f"volta{n}" in marks for n in (1, 2)):
        inner = "<bar-style>heavy-light</bar-style>" if "start" in marks else ""
        for n in (1, 2):
            if f"volta{n}" in marks:
                inner += f'<ending number="{n}" type="start">{n}.</ending>'
        if "start" in marks:
            inner += '<repeat direction="forward"/>'
        left.append(f'<barline location="left">{inner}</barline>')
    if "end" in marks or any(f"volta{n}" in marks for n in (1, 2)) or last:
        inner = "<bar-style>light-heavy</bar-style>" if "end" in marks or last else ""
        if "volta1" in marks:
            inner += '<ending number="1" type="stop"/>'
        if "volta2" in marks:
            inner += '<ending number="2" type="discontinue"/>'
        if "end" in marks:
            inner += '<repeat direction="backward"/>'
        right.append(f'<barline location="right">{inner}</barline>')
    return left, right


def with_staff(note, staff):
    for marker in ("<beam", "<notations>", "</note>"):
        at = note.find(marker)
        if at >= 0:
            return note[:at] + f"<staff>{staff}</staff>" + note[at:]
    return note


def xml_source(piece, parsed, form):
    name, staves, fifths, meter, pages, per_system = piece[:6]
    places = layout(piece)
    num, den, cut = meter
    length = F(num, den)
    compound = den == 8 and num % 3 == 0
    beat = F(3, 8) if compound else (F(1, 2) if cut else F(1, den))
    measures = []
    tied = {}
    for i, bar in enumerate(parsed):
        m = [f'<measure number="{i + 1}">']
        if i > 0 and places[i][0] != places[i - 1][0]:
            m.append('<print new-page="yes"/>')
        elif i > 0 and places[i][1] != places[i - 1][1]:
            m.append('<print new-system="yes"/>')
        left, right = xml_barlines(form, i, i + 1 == len(parsed))
        m += left
        if i == 0:
            symbol = ' symbol="cut"' if cut else ""
            clefs = "".join(
                f'<clef number="{k}"><sign>{c}</sign><line>{4 if c == "F" else 2}</line></clef>'
                for k, c in enumerate(staves, 1))
            m.append(f"<attributes><divisions>{ms.DIVISIONS}</divisions><key><fifths>{fifths}</fifths></key>"
                     f"<time{symbol}><beats>{num}</beats><beat-type>{den}</beat-type></time>"
                     f"<staves>{len(staves)}</staves>{clefs}</attributes>")
        first = True
        for st, voices in enumerate(bar, 1):
            for v, voice in enumerate(voices, 1):
                number = (st - 1) * 4 + v
                if not first:
                    m.append(f"<backup><duration>{int(length * 4 * ms.DIVISIONS)}</duration></backup>")
                first = False
                stem = None if len(voices) == 1 else ("up" if v == 1 else "down")
                for e, beam in zip(voice, ms.beams_of(voice, beat)):
                    e.tie_in = not e.grace and tied.get((st, v), False)
                    if not e.grace:
                        tied[(st, v)] = e.tie
                    for k, p in enumerate(e.pitches or [None]):
                        m.append(with_staff(ms.xml_note(e, p, k > 0, number, beam, stem), st))
            for v in range(len(voices) + 1, 3):
                tied[(st, v)] = False
        m += right
        m.append("</measure>")
        measures.append("".join(m))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 3.1 Partwise//EN" '
            '"http://www.musicxml.org/dtds/partwise.dtd">\n'
            f'<!-- Accuracy piece "{name}", written by make_corpus.py. -->\n'
            '<score-partwise version="3.1">\n'
            '<part-list><score-part id="P1"><part-name print-object="no">Music</part-name></score-part></part-list>\n'
            '<part id="P1">\n' + "\n".join(measures) + "\n</part>\n</score-partwise>\n")


# ---------------------------------------------------------------------------
# ABC


def abc_value(d):
    """A duration in units of 1/16."""
    u = d * 16
    if u == 1:
        return ""
    return str(u.numerator) if u.denominator == 1 else f"{u.numerator}/{u.denominator}"


def abc_pitch(p, accidentals):
    """An ABC note; `accidentals` is the bar's alteration of each (letter, octave), updated."""
    key = (p.letter, p.octave)
    acc = ""
    if accidentals.get(key, accidentals["key"][p.letter]) != p.alter:
        acc = {-2: "__", -1: "_", 0: "=", 1: "^", 2: "^^"}[p.alter]
        accidentals[key] = p.alter
    letter = ms.LETTERS[p.letter]
    if p.octave >= 5:
        return acc + letter + "'" * (p.octave - 5)
    return acc + letter.upper() + "," * (4 - p.octave)


def abc_voice(events, fifths, beat):
    accidentals = {"key": key_alters(fifths)}
    out, graces = [], []
    prev_beamable, prev_beat = False, None
    in_tuplet = False
    for e in events:
        if e.grace:
            graces += [abc_pitch(p, accidentals) for p in e.pitches]
            continue
        value = abc_value(e.written())
        if not e.pitches:
            text = "z" + value
        elif len(e.pitches) == 1:
            text = abc_pitch(e.pitches[0], accidentals) + value + ("-" if e.tie else "")
        else:
            text = "[" + "".join(abc_pitch(p, accidentals) + ("-" if e.tie else "") for p in e.pitches) + "]" + value
        if graces:
            text = "{" + "".join(graces) + "}" + text
            graces = []
        if e.tuplet and e.tuplet[2] == "start":
            text = "(3" + text
            in_tuplet = True
        beamable = bool(e.pitches) and e.written() < F(1, 4)
        this_beat = e.onset // beat
        joined = out and ((in_tuplet and not (e.tuplet and e.tuplet[2] == "start")) or
                          (beamable and prev_beamable and this_beat == prev_beat))
        out.append(text if joined else " " + text)
        if e.tuplet and e.tuplet[2] == "stop":
            in_tuplet = False
        prev_beamable, prev_beat = beamable, this_beat
    return "".join(out).strip()


def abc_bar_line(form, i, count, line_start=False, line_end=False):
    """The bar line before bar i (i == count: after the last bar): its end of a
    repeat at a line's end only, its start of a repeat and ending at a line's
    start only."""
    before, here = form.get(i - 1, set()), form.get(i, set()) if i < count else set()
    end, start = "end" in before and not line_start, "start" in here and not line_end
    if line_start:
        line = "|:" if start else ""
    else:
        line = ":|:" if end and start else ":|" if end else "|:" if start else "|]" if i == count else "|"
    if not line_end:
        for n in (1, 2):
            if f"volta{n}" in here:
                line += f"[{n}"
    return line


def abc_source(piece, parsed, form):
    name, staves, fifths, meter, pages, per_system = piece[:6]
    places = layout(piece)
    num, den, cut = meter
    compound = den == 8 and num % 3 == 0
    beat = F(3, 8) if compound else (F(1, 2) if cut else F(1, den))
    count = len(parsed)
    head = [f"% Accuracy piece \"{name}\", written by make_corpus.py.", "%%pagewidth 21cm", "%%pageheight 29.7cm",
            "X:1", f"M:{'C|' if cut else f'{num}/{den}'}", "L:1/16"]
    if len(staves) == 2:
        head.append("%%staves {1 2}")
        head += ["V:1 clef=treble", "V:2 clef=bass"]
    head.append(f"K:{ABC_KEYS[fifths]}")
    body = []
    systems = []
    for i, place in enumerate(places):
        if i == 0 or place[:2] != places[i - 1][:2]:
            systems.append([])
        systems[-1].append(i)
    for k, system in enumerate(systems):
        if k > 0 and places[system[0]][0] != places[systems[k - 1][0]][0]:
            body.append("%%newpage")
        for st in range(len(staves)):
            text = []
            for i in system:
                opening = abc_bar_line(form, i, count, line_start=i == system[0])
                voices = [abc_voice(v, fifths, beat) for v in parsed[i][st]]
                text.append((opening + " " if opening else "") + " & ".join(voices))
            prefix = f"[V:{st + 1}] " if len(staves) == 2 else ""
            body.append(prefix + " ".join(text) + " " + abc_bar_line(form, system[-1] + 1, count, line_end=True))
    return "\n".join(head + body) + "\n"


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent / "corpus")
    out.mkdir(parents=True, exist_ok=True)
    for piece in PIECES:
        bars, form = make_bars(piece)
        name = piece[0]
        (out / f"{name}.ly").write_text(ly_source(piece, parse_bars(piece, bars), form))
        (out / f"{name}.musicxml").write_text(xml_source(piece, parse_bars(piece, bars), form))
        (out / f"{name}.abc").write_text(abc_source(piece, parse_bars(piece, bars), form))
        (out / f"{name}.truth").write_text(truth_text(piece, parse_bars(piece, bars)))


if __name__ == "__main__":
    main()
