#!/usr/bin/env python3
"""Writes the song and the lead sheet of the mark readers' fixtures, each as
LilyPond and as MusicXML (for MuseScore 3), from the tables below:
  marks_sources.py OUT_DIR -> ly_song.ly ms_song.musicxml ly_chords.ly ms_chords.musicxml
The song: two verses with hyphens, an extender, and a word broken over the
system break after bar 3 in each verse. The lead sheet: one chord over
each bar of a melody in quarters."""
import sys

# (pitch, octave, quarters, verse 1 syllable, verse 2 syllable); a syllable
# ends in "-" when the word goes on, "_" when it is held over the next note,
# and None stands for the held note under an extender.
SONG = [
    [("C", 4, 1, "Twin-", "When"), ("C", 4, 1, "kle", "the"), ("G", 4, 1, "twin-", "bla-"), ("G", 4, 1, "kle", "zing")],
    [("A", 4, 1, "lit-", "sun"), ("A", 4, 1, "tle", "is"), ("G", 4, 2, "star,", "gone,")],
    [("F", 4, 2, "how", "when"), ("E", 4, 1, "I", "he"), ("E", 4, 1, "won-", "no-")],
    [("D", 4, 1, "der", "thing"), ("D", 4, 1, "at", "shines"), ("C", 4, 2, "you,", "on,")],
    [("G", 4, 1, "so_", "you_"), ("A", 4, 1, None, None), ("G", 4, 2, "high", "show")],
    [("C", 4, 4, "now.", "light.")],
]
BREAK_BEFORE = 3  # bar index that starts the second system

# (LilyPond chord, MusicXML root step, alter, kind, kind text, degrees, bass)
# with the text each engraver is asked to print.
CHORDS = [
    ("c:7", "C", 0, "dominant", "7", [], None),
    ("bes:maj7", "B", -1, "major-seventh", "maj7", [], None),
    ("fis:m7.5-", "F", 1, "half-diminished", "m7b5", [], None),
    ("g/b", "G", 0, "major", "", [], ("B", 0)),
    ("d:sus4", "D", 0, "suspended-fourth", "sus4", [], None),
    ("e:7.9+", "E", 0, "dominant", "7(#9)", [(9, 1, "add")], None),
    ("a:m", "A", 0, "minor", "m", [], None),
    ("ees:m6", "E", -1, "minor-sixth", "m6", [], None),
    ("c:dim7", "C", 0, "diminished-seventh", "dim7", [], None),
    ("f:9", "F", 0, "dominant-ninth", "9", [], None),
    ("a:7.9-", "A", 0, "dominant", "7(b9)", [(9, -1, "add")], None),
    ("d:m7/c", "D", 0, "minor-seventh", "m7", [], ("C", 0)),
]

LY_NAMES = {"C": "c", "D": "d", "E": "e", "F": "f", "G": "g", "A": "a", "B": "b"}
TYPES = {1: "quarter", 2: "half", 4: "whole"}


def ly_note(p, o, q):
    return LY_NAMES[p] + "'" * (o - 3) + {1: "4", 2: "2", 4: "1"}[q]


def ly_lyrics(verse):
    out = []
    for bar in SONG:
        for n in bar:
            s = n[3 + verse]
            if s is None:
                continue
            if s.endswith("-"):
                out.append(s[:-1] + " --")
            elif s.endswith("_"):
                out.append(s[:-1] + " __")
            else:
                out.append(s)
    return " ".join(out)


def song_ly():
    bars = []
    for i, bar in enumerate(SONG):
        notes = []
        for j, (p, o, q, s1, _) in enumerate(bar):
            t = ly_note(p, o, q)
            if s1 and s1.endswith("_"):
                t += "("
            if j > 0 and bar[j - 1][3] and bar[j - 1][3].endswith("_"):
                t += ")"
            notes.append(t)
        bars.append((r"\break " if i == BREAK_BEFORE else "") + " ".join(notes))
    return "\n".join([
        r'\version "2.24.0"',
        r'\header { title = "Evening Star" tagline = ##f }',
        r'\paper { #(set-paper-size "a5") }',
        r"\score {",
        "  <<",
        r'    \new Staff \new Voice = "m" { \time 4/4 ' + " | ".join(bars) + r' \bar "|." }',
        r'    \new Lyrics \lyricsto "m" { ' + ly_lyrics(0) + " }",
        r'    \new Lyrics \lyricsto "m" { ' + ly_lyrics(1) + " }",
        "  >>",
        r"  \layout { indent = 0 }",
        "}",
        "",
    ])


def xml_head(title):
    return [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 3.1 Partwise//EN" '
        '"http://www.musicxml.org/dtds/partwise.dtd">',
        '<score-partwise version="3.1">',
        f"  <work><work-title>{title}</work-title></work>",
        '  <part-list><score-part id="P1"><part-name></part-name></score-part></part-list>',
        '  <part id="P1">',
    ]


ATTRS = ("<attributes><divisions>1</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
         "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>")


def song_xml():
    out = xml_head("Evening Star")
    open_word = [False, False]
    for i, bar in enumerate(SONG):
        out.append(f'    <measure number="{i + 1}">')
        if i == BREAK_BEFORE:
            out.append('      <print new-system="yes"/>')
        if i == 0:
            out.append("      " + ATTRS)
        for p, o, q, *syl in bar:
            lyr = ""
            for v, s in enumerate(syl):
                if s is None:
                    continue
                cont = s.endswith("-")
                text = s.rstrip("-_")
                kind = ("middle" if cont else "end") if open_word[v] else ("begin" if cont else "single")
                ext = "<extend/>" if s.endswith("_") else ""
                lyr += f'<lyric number="{v + 1}"><syllabic>{kind}</syllabic><text>{text}</text>{ext}</lyric>'
                open_word[v] = cont
            out.append(f"      <note><pitch><step>{p}</step><octave>{o}</octave></pitch><duration>{q}</duration>"
                       f"<type>{TYPES[q]}</type>{lyr}</note>")
        if i == len(SONG) - 1:
            out.append('      <barline location="right"><bar-style>light-heavy</bar-style></barline>')
        out.append("    </measure>")
    out += ["  </part>", "</score-partwise>", ""]
    return "\n".join(out)


def chords_ly():
    notes = " | ".join("c''4 d'' e'' g''" for _ in CHORDS)
    def whole(c):  # the duration goes after the root: "d:m7/c" -> "d1:m7/c"
        root, _, rest = c.partition(":") if ":" in c else c.partition("/")
        sep = ":" if ":" in c else ("/" if "/" in c else "")
        return root + "1" + sep + rest
    chords = " ".join(whole(c[0]) for c in CHORDS)
    return "\n".join([
        r'\version "2.24.0"',
        r'\header { title = "Lead Sheet" tagline = ##f }',
        r'\paper { #(set-paper-size "a5") }',
        r"\score {",
        "  <<",
        r"    \new ChordNames \chordmode { \set majorSevenSymbol = \markup { maj7 } " + chords + " }",
        r"    \new Staff { \time 4/4 " + notes + r' \bar "|." }',
        "  >>",
        r"  \layout { indent = 0 }",
        "}",
        "",
    ])


def chords_xml():
    out = xml_head("Lead Sheet")
    alters = {-1: "<root-alter>-1</root-alter>", 0: "", 1: "<root-alter>1</root-alter>"}
    for i, (_, step, alter, kind, text, degrees, bass) in enumerate(CHORDS):
        out.append(f'    <measure number="{i + 1}">')
        if i == 0:
            out.append("      " + ATTRS)
        h = f"<harmony><root><root-step>{step}</root-step>{alters[alter]}</root><kind text=\"{text}\">{kind}</kind>"
        if bass:
            h += f"<bass><bass-step>{bass[0]}</bass-step></bass>"
        for value, alt, dkind in degrees:
            h += (f"<degree><degree-value>{value}</degree-value><degree-alter>{alt}</degree-alter>"
                  f"<degree-type>{dkind}</degree-type></degree>")
        out.append("      " + h + "</harmony>")
        for note in "CDEG":  # a melody of quarters under the symbols
            out.append(f"      <note><pitch><step>{note}</step><octave>5</octave></pitch><duration>1</duration>"
                       "<type>quarter</type></note>")
        if i == len(CHORDS) - 1:
            out.append('      <barline location="right"><bar-style>light-heavy</bar-style></barline>')
        out.append("    </measure>")
    out += ["  </part>", "</score-partwise>", ""]
    return "\n".join(out)


if __name__ == "__main__":
    d = sys.argv[1]
    for name, text in [("ly_song.ly", song_ly()), ("ms_song.musicxml", song_xml()),
                       ("ly_chords.ly", chords_ly()), ("ms_chords.musicxml", chords_xml())]:
        with open(f"{d}/{name}", "w", encoding="utf-8") as f:
            f.write(text)
