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


def staff_truth(voices, st, bar, chains):
    """The truth notes of one staff's voices in a bar: rests, grace notes at
    their main note's onset, and notes tied inside the bar joined; `chains`
    holds the open note of each tie chain by (staff, voice, midi)."""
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
                if open_note is not None and open_note["bar"] == bar:
                    open_note["dur"] += e.sounding()
                    n = open_note
                else:
                    if open_note is not None:
                        open_note["out"] = True
                    n = {"voice": v, "midi": p.midi, "onset": e.onset, "dur": e.sounding(),
                         "held": open_note is not None, "out": False, "bar": bar}
                    notes.append(n)
                if e.tie:
                    chains[(st, v, p.midi)] = n
    return notes


def truth_lines(rows):
    """The truth file of rows (place (page, system, bar), staff, notes)."""
    lines = ["# page system staff bar voice midi onset dur tie"]
    for (page, system, bar), st, notes in rows:
        for n in notes:
            pitch = "rest" if n["midi"] is None else str(n["midi"])
            tie = ("<" if n["held"] else "") + (">" if n["out"] else "")
            lines.append(f"{page} {system} {st} {bar} {n['voice']} {pitch} {ms.frac(n['onset'])} "
                         f"{ms.frac(n['dur'])} {tie or '-'}")
    return "\n".join(lines) + "\n"


def truth_text(piece, parsed):
    places = layout(piece)
    chains = {}
    rows = []
    for i, staves in enumerate(parsed):
        for st, voices in enumerate(staves, 1):
            rows.append((places[i], st, staff_truth(voices, st, i, chains)))
    return truth_lines(rows)


# ---------------------------------------------------------------------------
# LilyPond


def ly_repeat_commands(form, i, count):
    """The repeat commands at the bar line before bar i (i == count: after the
    last bar). An ending ("volta1", "volta2") may hold several bars."""
    before, here = form.get(i - 1, set()), form.get(i, set()) if i < count else set()
    cmds = []
    if any(f"volta{n}" in before and f"volta{n}" not in here for n in (1, 2)):
        cmds.append("(volta #f)")
    if "end" in before:
        cmds.append("end-repeat")
    if "start" in here:
        cmds.append("start-repeat")
    for n in (1, 2):
        if f"volta{n}" in here and f"volta{n}" not in before:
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
    """The left and right bar lines of bar i. An ending may hold several bars;
    the second one is closed ("stop") only before a double bar ("double")."""
    before, marks, after = form.get(i - 1, set()), form.get(i, set()), form.get(i + 1, set())
    starts = [n for n in (1, 2) if f"volta{n}" in marks and f"volta{n}" not in before]
    stops = [n for n in (1, 2) if f"volta{n}" in marks and f"volta{n}" not in after]
    left, right = [], []
    if "start" in marks or starts:
        inner = "<bar-style>heavy-light</bar-style>" if "start" in marks else ""
        for n in starts:
            inner += f'<ending number="{n}" type="start">{n}.</ending>'
        if "start" in marks:
            inner += '<repeat direction="forward"/>'
        left.append(f'<barline location="left">{inner}</barline>')
    if "end" in marks or stops or "double" in marks or last:
        inner = ("<bar-style>light-heavy</bar-style>" if "end" in marks or last else
                 "<bar-style>light-light</bar-style>" if "double" in marks else "")
        for n in stops:
            kind = "stop" if n == 1 or "double" in marks or last else "discontinue"
            inner += f'<ending number="{n}" type="{kind}"/>'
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
        line = (":|:" if end and start else ":|" if end else "|:" if start else "|]" if i == count else
                "||" if "double" in before else "|")
    if not line_end:
        for n in (1, 2):
            if f"volta{n}" in here and f"volta{n}" not in before:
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


# ---------------------------------------------------------------------------
# Mixed pieces: a seed makes a piece in which many features meet: several
# parts, staves and voices, chords with accidentals, tuplets (also over rests
# and chords), dotted and double-dotted values, ties over bar lines, systems
# and pages, grace notes, a pickup, key, meter and clef changes inside the
# piece, ottava lines, repeats whose endings may cross a system break, rests
# of several bars, lyrics, chord symbols and metronome marks, at one of three
# levels of density (the seed's remainder by three, plus one). The piece is
# named mixL_SEED; its systems are broken by the width their notes take.

import make_features as mf  # noqa: E402  (the feature pieces' ABC voices)

# The ranges a staff's two voices walk in, by clef; a lower staff that
# borrows the treble clef, and a top staff under an ottava line.
MIXED_RANGES = {"G": [(64, 81), (55, 67)], "F": [(43, 60), (36, 50)], "A": [(50, 67), (45, 57)]}
BORROWED_TREBLE = (60, 74)
OTTAVA_RANGE = (84, 96)
MIXED_METERS = [(4, 4, None), (4, 4, "common"), (3, 4, None), (2, 4, None), (6, 8, None), (2, 2, "cut"),
                (3, 8, None), (9, 8, None), (2, 2, None), (12, 8, None)]
ENSEMBLES = {
    "solo": [("Flute", ["G"])],
    "piano": [("Piano", ["G", "F"])],
    "song": [("Voice", ["G"]), ("Piano", ["G", "F"])],
    "duo": [("Violin", ["G"]), ("Cello", ["F"])],
    "quartet": [("Violin I", ["G"]), ("Violin II", ["G"]), ("Viola", ["A"]), ("Cello", ["F"])],
}
# Systems per page by ensemble, so that no engraver needs another page.
SYSTEMS_PER_PAGE = {"solo": 8, "piano": 5, "song": 3, "duo": 5, "quartet": 2}
# Per level: the ensembles, the pages, and how often each thing happens.
LEVELS = {
    1: dict(ensembles=["solo", "piano", "piano"], pages=(1, 2), chord=0.12, voices=0.0, triplet=0.1,
            tuplet_rest=0.0, tuplet_chord=0.0, sixteenths=0.0, dotted=0.12, double_dotted=0.0, grace=0.0,
            tie=0.15, rest=0.04, chromatic=0.03, pickup=0.3, repeat=0.3, key_change=0.0, meter_change=0.0,
            clef_change=0.0, ottava=0.0, mmrest=0.0, lyrics=0.3, harmony=0.4, tempo=0.8),
    2: dict(ensembles=["solo", "piano", "piano", "song", "duo"], pages=(1, 3), chord=0.25, voices=0.25,
            triplet=0.12, tuplet_rest=0.15, tuplet_chord=0.2, sixteenths=0.15, dotted=0.15, double_dotted=0.05,
            grace=0.06, tie=0.2, rest=0.06, chromatic=0.06, pickup=0.4, repeat=0.6, key_change=0.5,
            meter_change=0.3, clef_change=0.4, ottava=0.4, mmrest=0.3, lyrics=0.3, harmony=0.5, tempo=0.9),
    3: dict(ensembles=["piano", "piano", "song", "duo", "quartet", "solo"], pages=(2, 5), chord=0.3,
            voices=0.45, triplet=0.15, tuplet_rest=0.2, tuplet_chord=0.25, sixteenths=0.6, dotted=0.2,
            double_dotted=0.08, grace=0.08, tie=0.25, rest=0.08, chromatic=0.08, pickup=0.5, repeat=0.7,
            key_change=0.7, meter_change=0.4, clef_change=0.6, ottava=0.5, mmrest=0.4, lyrics=0.4, harmony=0.5,
            tempo=1.0),
}
WORDS = ["sing", "the", "song", "of", "light", "a", "new", "day", "comes", "home", "we", "go", "now", "and", "then",
         "all", "is", "well", "here", "love", "night", "falls", "soft", "on", "hills"]
# Chord symbols by scale degree: the quality and its names for LilyPond,
# MusicXML and ABC.
DEGREE_QUALITIES = [["", ":maj7", ":sus4"], [":m", ":m7"], [":m", ":m7"], ["", ":maj7"], ["", ":7", ":sus4"],
                    [":m", ":m7"], [":dim"]]
XML_KINDS = {"": ("major", ""), ":maj7": ("major-seventh", "maj7"), ":sus4": ("suspended-fourth", "sus4"),
             ":m": ("minor", "m"), ":m7": ("minor-seventh", "m7"), ":7": ("dominant", "7"),
             ":dim": ("diminished", "dim")}
TEMPO_WORDS = ["Allegro", "Andante", "Moderato", "Presto", "Adagio", None, None]


def mixed_duration(v):
    """The LilyPond duration of a written value, down to the 64th."""
    for base in (1, 2, 4, 8, 16, 32, 64):
        for dots in (0, 1, 2):
            if F(1, base) * (2 - F(1, 2**dots)) == v:
                return f"{base}{'.' * dots}"
    raise ValueError(f"no single value lasts {v}")


def single_value(v):
    try:
        mixed_duration(v)
        return True
    except ValueError:
        return False


class MixedPiece:
    """A mixed piece: its parts (name, clefs), the bars (each with its changes,
    form marks, chord symbols and the tokens of every staff's voices) and the
    systems (lists of bar indices) and pages (lists of systems)."""

    def __init__(self, seed):
        self.seed, self.level = seed, seed % 3 + 1
        self.name = f"mix{self.level}_{seed}"
        self.rng = random.Random(f"mixed {seed}")
        self.p = LEVELS[self.level]


def mixed_rhythm(rng, p, meter, left, at):
    """One cell of a bar (from onset `at`, `left` to go): its entries, each
    ("n", written value) or ("t", actual, [written values]), and its length."""
    num, den, symbol = meter
    compound = den == 8 and num % 3 == 0 and num > 3
    beat = F(3, 8) if compound else F(1, 2) if symbol == "cut" else F(1, den)
    cells = []
    if compound:
        cells += [(4, [F(3, 8)]), (3, [F(1, 4), F(1, 8)]), (3, [F(1, 8)] * 3), (1, [F(1, 8), F(1, 4)])]
        if rng.random() < p["dotted"] * 4:
            cells.append((2, [F(3, 16), F(1, 16), F(1, 8)]))
        if rng.random() < p["sixteenths"]:
            cells += [(3, [F(1, 16)] * 6), (2, [F(1, 8), F(1, 16), F(1, 16), F(1, 8)])]
        if rng.random() < p["triplet"]:
            cells.append((2, [("t", 2, [F(1, 8), F(1, 8)])]))
        if left >= F(3, 4) and at % F(3, 4) == 0:
            cells.append((1, [F(3, 4)]))
    else:
        cells += [(4, [beat]), (3, [beat / 2] * 2)]
        if rng.random() < p["dotted"] * 4:
            cells.append((3, [beat * 3 / 4, beat / 4]))
        if rng.random() < p["sixteenths"] and beat >= F(1, 4):
            cells += [(3, [beat / 4] * 4), (2, [beat / 4, beat / 4, beat / 2]), (2, [beat / 2, beat / 4, beat / 4])]
        if rng.random() < p["triplet"] * 3 and beat >= F(1, 4):
            cells.append((4, [("t", 3, [beat / 2] * 3)]))
        if rng.random() < p["double_dotted"] * 4 and beat >= F(1, 4):
            cells.append((2, [beat * 7 / 8, beat / 8]))
        if left >= 2 * beat and at % (2 * beat) == 0:
            cells += [(3, [2 * beat]), (2, [beat * 3 / 2, beat / 2])]
            if rng.random() < p["triplet"] * 2:
                cells.append((2, [("t", 3, [beat] * 3)]))
            if rng.random() < p["double_dotted"] * 3:
                cells.append((2, [beat * 7 / 4, beat / 4]))
            if rng.random() < 0.3:
                cells.append((1, [beat / 2, beat, beat / 2]))
        if left >= 3 * beat and at == 0 and rng.random() < 0.3:
            cells.append((2, [3 * beat]))
        if left >= 4 * beat and at == 0 and rng.random() < 0.3:
            cells.append((2, [4 * beat]))
    fitting = []
    for w, c in cells:
        length = sum(x if not isinstance(x, tuple) else sum(x[2]) * ms.TUPLET_NORMAL[x[1]] / x[1] for x in c)
        if length <= left and all(isinstance(x, tuple) or single_value(x) for x in c):
            fitting.append((w, c, length))
    if not fitting:
        # What is left is shorter than a beat: a single value or two.
        for v in (left, left / 2):
            if single_value(v):
                return [v] * int(left / v), left
        return [F(1, 16)] * int(left * 16), left
    w, c, length = rng.choices(fitting, weights=[f[0] for f in fitting])[0]
    return c, length


class MixedWalk(Walk):
    def next(self, chromatic=0.0):
        """The walk's next note; an alteration off the key never spells E
        sharp, B sharp, C flat or F flat where the key does not."""
        step, alter = super().next(chromatic)
        if alter != self.alters[step % 7] and (step % 7, alter) in ((2, 1), (6, 1), (0, -1), (3, -1)):
            return step, self.alters[step % 7]
        return step, alter

    def move_to(self, lo, hi):
        """The walk keeps to a new range, moving by octaves into it."""
        self.lo, self.hi = lo, hi
        while step_midi(self.step, 0) > hi:
            self.step -= 7
        while step_midi(self.step, 0) < lo:
            self.step += 7

    def set_key(self, fifths):
        self.alters = key_alters(fifths)


def mixed_note(rng, p, walk, value, chord_ok, chromatic):
    """A note or chord of one voice: its pitches as (step, alter)."""
    step, alter = walk.next(chromatic=chromatic)
    pitches = [(step, alter)]
    if chord_ok and rng.random() < p["chord"]:
        below = walk.chord_below(step, rng.choice([2, 3, 3]))
        if chromatic and rng.random() < 0.4:
            k = rng.randrange(len(below))
            s, a = below[k]
            a2 = a + rng.choice([-1, 1])
            if abs(a2) <= 1 and (s % 7, a2) not in ((2, 1), (6, 1), (0, -1), (3, -1)):
                below[k] = (s, a2)
        pitches = [pt for pt in below if step_midi(*pt) >= 21][::-1] + pitches
    return pitches


def mixed_voice(rng, p, walk, meter, length, opts):
    """One bar of one voice as tokens of the bar fixtures' notation, and the
    pitches its last note ties into the next bar (or None). `opts`: held
    (pitches tied into the bar), simple (long values only), graces, chords,
    chromatic (alterations allowed), tie (may tie out), rests."""
    tokens, t = [], F(0)
    held = opts.get("held")
    last_plain = None

    def name(pitches):
        names = [pitch_name(*pt) for pt in pitches]
        return names[0] if len(names) == 1 else "<" + " ".join(names) + ">"

    chromatic = p["chromatic"] if opts.get("chromatic") else 0.0
    while t < length:
        left = length - t
        if opts.get("simple"):
            choices = [v for v in (F(1, 2), F(1, 4), F(3, 4), F(3, 8), F(1, 1), F(3, 2)) if v <= left and
                       (t + v) % min(v, F(1, 4)) == 0 and single_value(v)]
            cell = [rng.choice(choices)] if choices else mixed_rhythm(rng, p, meter, left, t)[0]
        else:
            cell, _ = mixed_rhythm(rng, p, meter, left, t)
        if held and isinstance(cell[0], tuple):
            cell = [min(F(1, 4), left) if single_value(min(F(1, 4), left)) else cell[0][2][0]]
        for entry in cell:
            last_plain = None
            if isinstance(entry, tuple):
                _, actual, values = entry
                inner, notes = [], 0
                for v in values:
                    if rng.random() < p["tuplet_rest"] and (notes or v is not values[-1]):
                        inner.append("r" + mixed_duration(v))
                    else:
                        chord = opts.get("chords") and rng.random() < p["tuplet_chord"] / max(p["chord"], 0.01)
                        inner.append(name(mixed_note(rng, p, walk, v, chord, chromatic)) + mixed_duration(v))
                        notes += 1
                shown = "" if not opts.get("hidden_tuplets") else "u"
                tokens += [f"{{{actual}{shown}"] + inner + ["}"]
                t += sum(values) * ms.TUPLET_NORMAL[actual] / actual
                continue
            v = entry
            if held:
                pitches, held = held, None
            elif t > 0 and rng.random() < p["rest"] * (3 if opts.get("rests") else 1):
                tokens.append("r" + mixed_duration(v))
                t += v
                continue
            else:
                pitches = mixed_note(rng, p, walk, v, opts.get("chords") and v >= F(1, 8), chromatic)
                if opts.get("graces") and rng.random() < p["grace"] and len(pitches) == 1:
                    s0, _ = pitches[0]
                    kind = rng.choice(["^", "^/", "^^"])
                    g1 = pitch_name(s0 + 1, walk.alters[(s0 + 1) % 7])
                    if kind == "^^":
                        g0 = pitch_name(s0 - 1, walk.alters[(s0 - 1) % 7])
                        tokens += ["^" + g0 + "16", "^" + g1 + "16"]
                    else:
                        tokens.append(kind + g1 + "8")
            tokens.append(name(pitches) + mixed_duration(v))
            last_plain = pitches
            t += v
    out = None
    if opts.get("tie") and last_plain and rng.random() < p["tie"]:
        tokens[-1] += "~"
        out = last_plain
    return tokens, out


def mixed_chord_symbol(rng, fifths):
    """A chord symbol of the key: its LilyPond, MusicXML and ABC forms."""
    degree = rng.choice([0, 0, 1, 3, 3, 4, 4, 5, 6])
    alters = key_alters(fifths)
    tonic = {0: 0, 1: 4, 2: 1, 3: 5, 4: 2, 5: 6, -1: 3, -2: 6, -3: 2, -4: 5, -5: 1}[fifths]
    letter = (tonic + degree) % 7
    alter = alters[letter]
    quality = rng.choice(DEGREE_QUALITIES[degree])
    kind, text = XML_KINDS[quality]
    ly_root = pitch_name(letter + 21, alter).rstrip(",'")
    abc_root = "CDEFGAB"[letter] + {1: "#", -1: "b", 0: ""}[alter]
    xml_alter = f"<root-alter>{alter}</root-alter>" if alter else ""
    xml = (f'<harmony><root><root-step>{"CDEFGAB"[letter]}</root-step>{xml_alter}</root>'
           f'<kind text="{text}">{kind}</kind></harmony>')
    return {"ly": ly_root + "{}" + quality, "xml": xml, "abc": abc_root + text.replace("maj7", "maj7")}


def make_mixed(seed):
    """The model of one mixed piece."""
    m = MixedPiece(seed)
    rng, p = m.rng, m.p
    m.ensemble = rng.choice(p["ensembles"])
    m.parts = ENSEMBLES[m.ensemble]
    clefs = [c for _, cs in m.parts for c in cs]
    m.staff_clefs = clefs
    m.meter = rng.choice(MIXED_METERS)
    m.fifths = rng.randint(-4, 4)
    m.lyrics = m.ensemble == "song" or (m.ensemble == "solo" and rng.random() < p["lyrics"])
    m.harmony = rng.random() < p["harmony"]
    pages = rng.randint(*p["pages"])
    if m.level == 3 and rng.random() < 0.15:
        pages = rng.randint(12, 20)  # a long piece now and then
    per_page = SYSTEMS_PER_PAGE[m.ensemble]
    # Bars enough for the pages; the systems are made from their widths after.
    count = pages * per_page * (4 if m.level < 3 else 3) - rng.randint(0, 3)
    m.pickup = None
    if rng.random() < p["pickup"]:
        num, den, symbol = m.meter
        beat = F(3, 8) if den == 8 and num % 3 == 0 and num > 3 else F(1, 2) if symbol == "cut" else F(1, den)
        m.pickup = rng.choice([beat, beat / 2] if beat >= F(1, 4) else [beat])
    tempo = None
    if rng.random() < p["tempo"]:
        tempo = (rng.choice(TEMPO_WORDS), rng.randrange(60, 168, 4))
    # Changes inside the piece, at bars chosen ahead: keys, meters, a lower
    # staff in the treble clef, ottava lines, rests of several bars, a repeat
    # with two endings (the first one across a system break, or not).
    first = 1 if m.pickup else 0
    changes = {}
    if rng.random() < p["key_change"]:
        for _ in range(rng.randint(1, 2)):
            changes.setdefault(rng.randrange(first + 2, count), {})["key"] = rng.randint(-4, 4)
    if rng.random() < p["meter_change"]:
        for _ in range(rng.randint(1, 2)):
            changes.setdefault(rng.randrange(first + 2, count), {})["time"] = rng.choice(MIXED_METERS)
    clef_spans, ottava_spans, rest_spans = [], [], []
    lower = [k for k, c in enumerate(clefs) if c == "F" and k > 0 and m.parts[0][1] != ["F"]]
    if lower and rng.random() < p["clef_change"]:
        a = rng.randrange(first + 1, count - 1)
        clef_spans.append((rng.choice(lower), a, min(count - 1, a + rng.randint(1, 4))))
    if rng.random() < p["ottava"]:
        a = rng.randrange(first + 1, count - 1)
        ottava_spans.append((a, min(count - 1, a + rng.randint(0, 2))))
    if rng.random() < p["mmrest"]:
        a = rng.randrange(first + 2, count - 1)
        rest_spans.append((a, rng.randint(2, 6)))
    form = {}
    if rng.random() < p["repeat"] and count >= first + 8:
        start = rng.choice([first, rng.randrange(first, count - 6)])
        e1 = rng.randrange(start + 2, min(count - 3, start + 8))
        n1, n2 = rng.randint(1, 2), rng.randint(1, 2)
        if start > 0 or rng.random() < 0.5:
            form.setdefault(start, set()).add("start")
        for k in range(e1, e1 + n1):
            form.setdefault(k, set()).add("volta1")
        form.setdefault(e1 + n1 - 1, set()).add("end")
        for k in range(e1 + n1, e1 + n1 + n2):
            form.setdefault(k, set()).add("volta2")
        if e1 + n1 + n2 < count:
            form.setdefault(e1 + n1 + n2 - 1, set()).add("double")
        m.form_span = (start, e1 + n1 + n2)
        # Most first endings of two bars go on onto the next system.
        if n1 == 2 and rng.random() < 0.7:
            m.break_before = e1 + 1
    m.form = form
    # The bars, one at a time.
    walks = {}
    for k, c in enumerate(clefs):
        for v in (0, 1):
            walks[(k, v)] = MixedWalk(rng, m.fifths, *MIXED_RANGES[c][v])
    meter, fifths = m.meter, m.fifths
    m.bars = []
    held = {}
    syllables = 0
    k = 0
    while k < count:
        bar = {"time": None, "key": None, "rest_bars": 0, "tempo": tempo if k == 0 else None, "staves": [],
               "clefs": {}, "ottava": False, "harmony": []}
        ch = changes.get(k, {})
        in_form = any(k in (a, b) for a, b in [getattr(m, "form_span", (-1, -1))])
        if ch.get("key") is not None and ch["key"] != fifths and k not in form:
            fifths = bar["key"] = ch["key"]
            for w in walks.values():
                w.set_key(fifths)
        if ch.get("time") and ch["time"] != meter and k not in form:
            meter = bar["time"] = ch["time"]
        if m.level == 3 and k > 0 and k % 17 == 0 and rng.random() < 0.5:
            bar["tempo"] = (rng.choice(TEMPO_WORDS), rng.randrange(60, 168, 4))
        bar["meter"] = meter
        length = F(meter[0], meter[1])
        if k == 0 and m.pickup:
            length = m.pickup
        rests = [n for a, n in rest_spans if a == k]
        if rests and not held and not any(j in form for j in range(k - 1, k + 2)) and not in_form and \
                k + rests[0] <= count:
            bar["rest_bars"] = rests[0]
            bar["length"] = length * rests[0]
            m.bars.append(bar)
            k += 1
            continue
        bar["length"] = length
        bar["ottava"] = any(a <= k <= b for a, b in ottava_spans)
        for s, c in enumerate(clefs):
            borrowed = any(st == s and a <= k <= b for st, a, b in clef_spans)
            was = any(st == s and a <= k - 1 <= b for st, a, b in clef_spans)
            if borrowed != was:
                bar["clefs"][s] = "G" if borrowed else c
            lo_hi = BORROWED_TREBLE if borrowed else OTTAVA_RANGE if bar["ottava"] and s == 0 else MIXED_RANGES[c][0]
            walks[(s, 0)].move_to(*lo_hi)
            if borrowed:
                walks[(s, 1)].move_to(55, 64)
            else:
                walks[(s, 1)].move_to(*MIXED_RANGES[c][1])
            into = held.pop(s, None)
            lyric = m.lyrics and s == 0
            # No tie into a bar where the staff's clef changes: the held
            # note would stand far off the new clef's staff.
            boundary_next = k + 1 in form or k in form or any(a == k + 1 for a, _ in rest_spans) or \
                any(a == k + 1 or b == k for a, b in ottava_spans) or k + 1 >= count or \
                any(st == s and k + 1 in (a, b + 1) for st, a, b in clef_spans)
            two = (not into and not lyric and not (bar["ottava"] and s == 0) and rng.random() < p["voices"])
            voices = []
            for v in (0, 1) if two else (0,):
                opts = {"held": into if v == 0 else None, "chords": not two, "chromatic": not two,
                        "graces": v == 0 and not two and not lyric, "tie": v == 0 and not two and not boundary_next and
                        not (m.level == 1 and s > 0), "simple": v == 1 or (c == "F" and rng.random() < 0.5),
                        "rests": v == 1}
                if (bar["ottava"] or any(b == k - 1 for _, b in ottava_spans)) and s == 0:
                    opts["chromatic"] = opts["chords"] = False
                    opts["graces"] = False
                toks, out = mixed_voice(rng, p, walks[(s, v)], meter, length, opts)
                if v == 0 and out:
                    held[s] = out
                voices.append(toks)
            bar["staves"].append(voices)
        m.bars.append(bar)
        k += 1
    # Chord symbols over the top staff, at the bar's start and, when a note
    # of the top voice starts there, at its middle.
    fifths = m.fifths
    for bar in m.bars:
        if bar["key"] is not None:
            fifths = bar["key"]
        if m.harmony and not bar["rest_bars"] and rng.random() < 0.85:
            bar["harmony"].append((F(0), mixed_chord_symbol(rng, fifths)))
            if m.level > 1 and rng.random() < 0.4:
                bar["harmony"].append((bar["length"] / 2, mixed_chord_symbol(rng, fifths)))
    m.tempo = tempo
    m.count = len(m.bars)
    mixed_parse(m)
    mixed_layout(m, pages, per_page)
    return m


def mixed_parse(m):
    """The tokens parsed into the bar fixtures' events, with onsets, ottava
    marks and, on a sung staff, the syllables of its notes."""
    for bar in m.bars:
        bar["events"] = []
        for s, voices in enumerate(bar["staves"]):
            vs = []
            for toks in voices:
                events = ms.parse_voice(" ".join(toks), ms.Bar(), {"octave": 1 if bar["ottava"] and s == 0 else 0})
                t = F(0)
                for e in events:
                    e.onset = t
                    t += e.sounding()
                if t != bar["length"]:
                    raise ValueError(f"{m.name}: a voice lasts {t}, not {bar['length']}: {toks}")
                vs.append(events)
            bar["events"].append(vs)
        # A chord symbol stands on the note of the top voice at its onset.
        top = bar["events"][0][0] if bar["events"] else []
        bar["harmony"] = [(t, h) for t, h in bar["harmony"] if any(e.onset == t and not e.grace for e in top)]
    # Ottava lines: the first note under each and the first after it (grace
    # notes go with the note they lead to).
    prev = None
    for bar in m.bars:
        if not bar["events"]:
            continue
        for e in (e for e in bar["events"][0][0] if not e.grace):
            if e.octave and (prev is None or not prev.octave):
                e.ottava_start = True
            if prev is not None and prev.octave and not e.octave:
                e.ottava_after = True
            prev = e
    # Syllables: one for each note struck on the sung staff.
    words = random.Random(f"words {m.seed}")
    tied = False
    for bar in m.bars:
        if not m.lyrics or not bar["events"]:
            continue
        for e in bar["events"][0][0]:
            e.syllable = None
            if e.pitches and not e.grace:
                if not tied:
                    e.syllable = words.choice(WORDS)
                tied = e.tie


def bar_width(bar):
    """A bar's width in rough units of a note: its busiest staff's events and
    grace notes, its accidentals, and what a change of key or meter adds."""
    if bar["rest_bars"]:
        return 4
    width = 0
    for voices in bar["events"]:
        events = [e for v in voices for e in v]
        onsets = {e.onset for e in events if not e.grace}
        width = max(width, len(onsets) * 1.0 + sum(0.7 for e in events if e.grace) +
                    sum(0.4 for e in events for pt in e.pitches if pt.alter))
    return width + 1.5 + (2 if bar["key"] is not None else 0) + (1.5 if bar["time"] else 0)


def mixed_layout(m, pages, per_page):
    """The systems (bars by width, the first system narrower for its clefs,
    keys and names) and the pages."""
    capacity = 30 if m.level < 3 else 34
    systems, current, used = [], [], 6 + abs(m.fifths) * 0.6
    for k, bar in enumerate(m.bars):
        w = bar_width(bar)
        if current and (used + w > capacity or len(current) >= 6 or k == getattr(m, "break_before", None)):
            systems.append(current)
            current, used = [], 3 + abs(m.fifths) * 0.6
        current.append(k)
        used += w
    systems.append(current)
    m.systems = systems
    m.pages = [systems[i:i + per_page] for i in range(0, len(systems), per_page)]
    m.places = {}
    for pg, page in enumerate(m.pages, 1):
        for sy, system in enumerate(page, 1):
            for b, k in enumerate(system, 1):
                m.places[k] = (pg, sy, b)


def mixed_truth(m):
    chains = {}
    rows = []
    for k, bar in enumerate(m.bars):
        if bar["rest_bars"]:
            rest = {"voice": 1, "midi": None, "onset": F(0), "dur": bar["length"], "held": False, "out": False}
            rows += [(m.places[k], st, [rest]) for st in range(1, len(m.staff_clefs) + 1)]
            continue
        for st, voices in enumerate(bar["events"], 1):
            rows.append((m.places[k], st, staff_truth(voices, st, k, chains)))
    return truth_lines(rows)


def beat_of(meter):
    num, den, symbol = meter
    return F(3, 8) if den == 8 and num % 3 == 0 and num > 3 else F(1, 2) if symbol == "cut" else F(1, den)


def ly_time(meter):
    num, den, symbol = meter
    return ("\\defaultTimeSignature " if symbol else "\\numericTimeSignature ") + f"\\time {num}/{den}"


def ly_tempo(tempo, meter):
    words, bpm = tempo
    unit = "4." if beat_of(meter) == F(3, 8) else "2" if meter[2] == "cut" else "8" if meter[1] == 8 else "4"
    return f'\\tempo {chr(34) + words + chr(34) + " " if words else ""}{unit} = {bpm}'


def mixed_ly(m):
    count = m.count
    staves = []
    for s, clef in enumerate(m.staff_clefs):
        body = [f"\\clef {ms.LY_CLEFS[clef]}", ly_time(m.meter), f"\\key {KEY_NAMES[m.fifths]} \\major"]
        if s == 0:
            body.append("\\set Score.skipBars = ##t")
        if m.lyrics and s == 0:
            body.append("\\autoBeamOff")
        octave = 0
        for k, bar in enumerate(m.bars):
            line = []
            if s == 0:
                cmd = ly_repeat_commands(m.form, k, count)
                if cmd:
                    line.append(cmd)
                if bar["tempo"]:
                    line.append(ly_tempo(bar["tempo"], bar["meter"]))
            if bar["time"]:
                line.append(ly_time(bar["time"]))
            if bar["key"] is not None:
                line.append(f"\\key {KEY_NAMES[bar['key']]} \\major")
            if s in bar["clefs"]:
                line.append(f"\\clef {ms.LY_CLEFS[bar['clefs'][s]]}")
            if k == 0 and m.pickup:
                line.append(f"\\partial {m.pickup.denominator}*{m.pickup.numerator}")
            if bar["rest_bars"]:
                num, den = bar["meter"][0], bar["meter"][1]
                line.append(f"R{den}*{num * bar['rest_bars']}")
            elif len(bar["events"][s]) == 1:
                text, octave = ms.ly_voice(bar["events"][s][0], octave)
                line.append(text)
            else:
                line.append("<< { " + " } \\\\ { ".join(ms.ly_voice(v)[0] for v in bar["events"][s]) + " } >>")
            if "double" in m.form.get(k, set()) and s == 0:
                line.append('\\bar "||"')
            line.append("|")
            if s == 0 and k + 1 < count:
                if m.places[k + 1][0] != m.places[k][0]:
                    line.append("\\pageBreak")
                elif m.places[k + 1][1] != m.places[k][1]:
                    line.append("\\break")
            body.append(" ".join(line))
        if octave:
            body.append("\\ottava #0")
        if s == 0:
            cmd = ly_repeat_commands(m.form, count, count)
            body.append(cmd if cmd else "\\bar \"|.\"")
        voice = "\\new Voice = \"melody\" " if m.lyrics and s == 0 else ""
        staves.append(f"\\new Staff {{ {voice}{{\n  \\autoBeamOn\n  " + "\n  ".join(body) + "\n} }")
    parts, s = [], 0
    for name, clefs in m.parts:
        group = staves[s:s + len(clefs)]
        named = f'\\with {{ instrumentName = "{name}" }} '
        if len(clefs) == 1:
            parts.append(group[0].replace("\\new Staff ", "\\new Staff " + named, 1))
        else:
            parts.append(f"\\new PianoStaff {named}<<\n" + "\n".join(group) + "\n>>")
        if m.lyrics and s == 0:
            words = [e.syllable for bar in m.bars if bar["events"] for e in bar["events"][0][0]
                     if getattr(e, "syllable", None)]
            parts.append("\\new Lyrics \\lyricsto \"melody\" { " + " ".join(words) + " }")
        s += len(clefs)
    if m.harmony:
        chords = []
        for k, bar in enumerate(m.bars):
            marks = bar["harmony"]
            if not marks:
                chords.append(f"s1*{ms.frac(bar['length'])}")
                continue
            points = [t for t, _ in marks] + [bar["length"]]
            if points[0] > 0:
                chords.append(f"s1*{ms.frac(points[0])}")
            for (t, h), end in zip(marks, points[1:]):
                chords.append(h["ly"].format(f"1*{ms.frac(end - t)}"))
        parts.insert(0, "\\new ChordNames \\chordmode { " + " ".join(chords) + " }")
    music = "<<\n" + "\n".join(parts) + "\n>>"
    return (f"\\version \"2.24.0\"\n% Mixed piece \"{m.name}\", written by make_corpus.py.\n"
            "\\header { tagline = ##f }\n"
            "#(set-default-paper-size \"a4\")\n"
            "\\paper { indent = 15\\mm short-indent = 0 }\n"
            "\\layout { \\context { \\Score \\autoLineBreaksOff \\autoPageBreaksOff } }\n"
            "\\score {\n" + music + "\n\\layout { }\n"
            "\\midi { \\context { \\ChordNames \\remove \"Note_performer\" } }\n}\n")


XML_UNITS = {F(1, 4): ("quarter", ""), F(3, 8): ("quarter", "<beat-unit-dot/>"), F(1, 2): ("half", ""),
             F(1, 8): ("eighth", "")}


def xml_tempo(tempo, meter):
    words, bpm = tempo
    unit = beat_of(meter) if beat_of(meter) in XML_UNITS else F(1, meter[1])
    name, dot = XML_UNITS[unit]
    text = f"<direction-type><words>{words}</words></direction-type>" if words else ""
    return (f'<direction placement="above">{text}<direction-type><metronome><beat-unit>{name}</beat-unit>{dot}'
            f'<per-minute>{bpm}</per-minute></metronome></direction-type><sound tempo="{bpm}"/></direction>')


def mixed_xml(m):
    divisions = ms.DIVISIONS
    names = "".join(f'<score-part id="P{k}"><part-name>{name}</part-name></score-part>'
                    for k, (name, _) in enumerate(m.parts, 1))
    parts = []
    first_staff = 0
    for pk, (pname, clefs) in enumerate(m.parts, 1):
        measures, tied, octave, number = [], {}, 0, 0
        for k, bar in enumerate(m.bars):
            number += 1
            implicit = ' implicit="yes"' if k == 0 and m.pickup else ""
            out = [f'<measure number="{number}"{implicit}>']
            if k > 0 and m.places[k][0] != m.places[k - 1][0]:
                out.append('<print new-page="yes"/>')
            elif k > 0 and m.places[k][1] != m.places[k - 1][1]:
                out.append('<print new-system="yes"/>')
            left, right = xml_barlines(m.form, k, k + 1 == m.count)
            out += left
            attrs = []
            if k == 0:
                num, den, symbol = m.meter
                sym = f' symbol="{symbol}"' if symbol else ""
                attrs.append(f"<divisions>{divisions}</divisions><key><fifths>{m.fifths}</fifths></key>"
                             f"<time{sym}><beats>{num}</beats><beat-type>{den}</beat-type></time>")
                if len(clefs) > 1:
                    attrs.append(f"<staves>{len(clefs)}</staves>")
                attrs += [ms.xml_clef(c, j if len(clefs) > 1 else None) for j, c in enumerate(clefs, 1)]
            else:
                if bar["key"] is not None:
                    attrs.append(f"<key><fifths>{bar['key']}</fifths></key>")
                if bar["time"]:
                    num, den, symbol = bar["time"]
                    sym = f' symbol="{symbol}"' if symbol else ""
                    attrs.append(f"<time{sym}><beats>{num}</beats><beat-type>{den}</beat-type></time>")
                for j in range(len(clefs)):
                    if first_staff + j in bar["clefs"]:
                        attrs.append(ms.xml_clef(bar["clefs"][first_staff + j], j + 1 if len(clefs) > 1 else None))
            if bar["rest_bars"]:
                attrs.append(f"<measure-style><multiple-rest>{bar['rest_bars']}</multiple-rest></measure-style>")
            if attrs:
                out.append("<attributes>" + "".join(attrs) + "</attributes>")
            if pk == 1 and bar["tempo"]:
                out.append(xml_tempo(bar["tempo"], bar["meter"]))
            whole = int(F(bar["meter"][0], bar["meter"][1]) * 4 * divisions)
            if bar["rest_bars"]:
                for r in range(bar["rest_bars"]):
                    if r > 0:
                        number += 1
                        out.append(f'</measure><measure number="{number}">')
                    for j in range(len(clefs)):
                        if j:
                            out.append(f"<backup><duration>{whole}</duration></backup>")
                        staff = f"<staff>{j + 1}</staff>" if len(clefs) > 1 else ""
                        out.append(f'<note><rest measure="yes"/><duration>{whole}</duration>'
                                   f"<voice>{j * 4 + 1}</voice>{staff}</note>")
                out.append("</measure>")
                measures.append("".join(out))
                continue
            length = int(bar["length"] * 4 * divisions)
            beat = beat_of(bar["meter"])
            started = False
            for j in range(len(clefs)):
                s = first_staff + j
                voices = bar["events"][s]
                lyric = m.lyrics and s == 0
                for v, voice in enumerate(voices, 1):
                    if started:
                        out.append(f"<backup><duration>{length}</duration></backup>")
                    started = True
                    stem = None if len(voices) == 1 else ("up" if v == 1 else "down")
                    beams = [[] for _ in voice] if lyric else ms.beams_of(voice, beat)
                    for e, beam in zip(voice, beams):
                        if s == 0 and v == 1:
                            if e.octave != octave:
                                kind = "down" if e.octave else "stop"
                                out.append(f'<direction placement="above"><direction-type><octave-shift type="{kind}" '
                                           'size="8"/></direction-type></direction>')
                                octave = e.octave
                            for t, h in bar["harmony"]:
                                if t == e.onset and not e.grace:
                                    out.append(h["xml"])
                        e.tie_in = not e.grace and tied.get((s, v), False)
                        if not e.grace:
                            tied[(s, v)] = e.tie
                        for q, pt in enumerate(e.pitches or [None]):
                            note = ms.xml_note(e, pt, q > 0, j * 4 + v, beam, stem, divisions)
                            if len(clefs) > 1:
                                note = with_staff(note, j + 1)
                            if q == 0 and getattr(e, "syllable", None):
                                note = note.replace("</note>", '<lyric number="1"><syllabic>single</syllabic>'
                                                    f"<text>{e.syllable}</text></lyric></note>")
                            out.append(note)
                for v in range(len(voices) + 1, 3):
                    tied[(s, v)] = False
            out += right
            out.append("</measure>")
            measures.append("".join(out))
        if octave:
            measures[-1] = measures[-1].replace(
                "</measure>", '<direction placement="above"><direction-type><octave-shift type="stop" size="8"/>'
                "</direction-type></direction></measure>")
        parts.append(f'<part id="P{pk}">\n' + "\n".join(measures) + "\n</part>\n")
        first_staff += len(clefs)
    group = ('<part-group type="start" number="1"><group-symbol>bracket</group-symbol></part-group>' + names +
             '<part-group type="stop" number="1"/>') if len(m.parts) > 1 else names
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 3.1 Partwise//EN" '
            '"http://www.musicxml.org/dtds/partwise.dtd">\n'
            f'<!-- Mixed piece "{m.name}", written by make_corpus.py. -->\n'
            '<score-partwise version="3.1">\n'
            '<defaults><page-layout><page-height>1683</page-height><page-width>1190</page-width></page-layout>'
            "</defaults>\n"
            f"<part-list>{group}</part-list>\n" + "".join(parts) + "</score-partwise>\n")


def abc_meter(meter):
    num, den, symbol = meter
    return "C" if symbol == "common" else "C|" if symbol == "cut" else f"{num}/{den}"


def abc_tempo(tempo, meter):
    words, bpm = tempo
    unit = "3/8" if beat_of(meter) == F(3, 8) else "1/2" if meter[2] == "cut" else f"1/{meter[1]}"
    return (f'"{words}" ' if words else "") + f"{unit}={bpm}"


def mixed_abc(m):
    head = [f'% Mixed piece "{m.name}", written by make_corpus.py.', "%%pagewidth 21cm", "%%pageheight 29.7cm",
            "X:1", f"M:{abc_meter(m.meter)}", "L:1/16"]
    if m.tempo:
        head.append(f"Q:{abc_tempo(m.tempo, m.meter)}")
    staves = len(m.staff_clefs)
    groups, s = [], 1
    for _, clefs in m.parts:
        numbers = " ".join(str(s + j) for j in range(len(clefs)))
        groups.append(f"{{{numbers}}}" if len(clefs) > 1 else numbers)
        s += len(clefs)
    if staves > 1:
        head.append("%%score " + (f"[{' '.join(groups)}]" if len(m.parts) > 1 else groups[0]))
    s = 0
    for name, clefs in m.parts:
        for j, c in enumerate(clefs):
            label = f' nm="{name}"' if j == 0 else ""
            head.append(f"V:{s + 1} clef={mf.ABC_CLEFS[c]}{label}")
            s += 1
    head.append(f"K:{ABC_KEYS[m.fifths]}")
    # Chord symbols and the ottava's ends go with their notes.
    for bar in m.bars:
        for t, h in bar["harmony"]:
            e = next(e for e in bar["events"][0][0] if e.onset == t and not e.grace)
            e.abc_prefix = f'"{h["abc"]}"' + getattr(e, "abc_prefix", "")
        if bar["events"]:
            for e in bar["events"][0][0]:
                if getattr(e, "ottava_start", False):
                    e.abc_prefix = getattr(e, "abc_prefix", "") + "!8va(!"
                if getattr(e, "ottava_after", False):
                    e.abc_prefix = getattr(e, "abc_prefix", "") + "!8va)!"
    # An ottava line that lasts to the end is ended on the final bar line:
    # abcm2ps draws no line over the next system of one left open.
    last = [e for bar in m.bars if bar["events"] for e in bar["events"][0][0] if not e.grace]
    open_ottava = bool(last and last[-1].octave)
    body = []
    clef_state = [[c] for c in m.staff_clefs]
    fifths_at, meter_at = [], []
    fifths, meter = m.fifths, m.meter
    for bar in m.bars:
        fifths = bar["key"] if bar["key"] is not None else fifths
        meter = bar["time"] or meter
        fifths_at.append(fifths)
        meter_at.append(meter)
    for si, system in enumerate(m.systems):
        if si > 0 and m.places[system[0]][0] != m.places[m.systems[si - 1][0]][0]:
            body.append("%%newpage")
        for s in range(staves):
            text = []
            for k in system:
                bar = m.bars[k]
                opening = abc_bar_line(m.form, k, m.count, line_start=k == system[0])
                fields = []
                if bar["time"]:
                    fields.append(f"[M:{abc_meter(bar['time'])}]")
                if bar["key"] is not None:
                    fields.append(f"[K:{ABC_KEYS[bar['key']]}]")
                if s in bar["clefs"]:
                    fields.append(f"[K:clef={mf.ABC_CLEFS[bar['clefs'][s]]}]")
                    clef_state[s] = [bar["clefs"][s]]
                tempo = f"[Q:{abc_tempo(bar['tempo'], bar['meter'])}]" if bar["tempo"] and k > 0 and s == 0 else ""
                if tempo and not bar["rest_bars"]:
                    fields.append(tempo)
                if bar["rest_bars"]:
                    # abcm2ps writes a rest of several bars out bar by bar
                    # when a tempo stands before it: the tempo follows the
                    # rest, changing no note's onset.
                    music = " ".join([f"Z{bar['rest_bars']}"] + ([tempo] if tempo else []))
                else:
                    beat = beat_of(meter_at[k])
                    lyric = m.lyrics and s == 0
                    music = " & ".join(mf.abc_voice(v, fifths_at[k], beat, clef_state[s] if q == 0 else
                                                    [clef_state[s][0]], beams=not lyric)
                                       for q, v in enumerate(bar["events"][s]))
                # abcm2ps sets a clef change after an ending's start at the
                # head of a new page over the key and draws the notes in the
                # old clef: there the changes stand before the ending.
                if k == system[0] and opening.startswith("["):
                    text.append(" ".join(fields + [opening, music]))
                else:
                    text.append(" ".join(([opening] if opening else []) + fields + [music]))
            closing = abc_bar_line(m.form, system[-1] + 1, m.count, line_end=True)
            if open_ottava and s == 0 and system[-1] + 1 == m.count:
                closing = "!8va)!" + closing
            body.append(f"[V:{s + 1}] " + " ".join(text) + " " + closing)
            if m.lyrics and s == 0:
                words = []
                for k in system:
                    bar = m.bars[k]
                    for e in bar["events"][0][0] if bar["events"] else []:
                        if e.pitches and not e.grace:
                            words.append(getattr(e, "syllable", None) or "_")
                if words:
                    body.append("w: " + " ".join(words))
    return "\n".join(head + body) + "\n"


def write_mixed(out, seeds):
    for seed in seeds:
        m = make_mixed(seed)
        (out / f"{m.name}.ly").write_text(mixed_ly(m))
        (out / f"{m.name}.musicxml").write_text(mixed_xml(m))
        (out / f"{m.name}.abc").write_text(mixed_abc(m))
        (out / f"{m.name}.truth").write_text(mixed_truth(m))
        # The systems of each page, which the engravings are checked against.
        (out / f"{m.name}.systems").write_text(" ".join(str(len(page)) for page in m.pages) + "\n")
        print(m.name)


def main():
    args = sys.argv[1:]
    if args and args[0] == "--mixed":
        # make_corpus.py --mixed FIRST[-LAST] FOLDER: the mixed pieces of those seeds.
        first, _, last = args[1].partition("-")
        out = Path(args[2])
        out.mkdir(parents=True, exist_ok=True)
        write_mixed(out, range(int(first), int(last or first) + 1))
        return
    out = Path(args[0] if args else Path(__file__).parent / "corpus")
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
