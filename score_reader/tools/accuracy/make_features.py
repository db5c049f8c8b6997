#!/usr/bin/env python3
"""Writes the feature corpus: small pieces of one notation feature each, as a
LilyPond source (NAME.ly), a MusicXML source for MuseScore 3 (NAME.musicxml),
an ABC source for abcm2ps (NAME.abc) and the truth file (NAME.truth) the
accuracy tool compares each engraved page with.

  make_features.py [FOLDER [BEYOND]]    (the features and beyond folders beside
                                        this script by default)

A piece is written as the bar fixtures are (make_sources.py in the staff
tests' data: one string per bar in LilyPond's absolute pitch, with inline
time, key, clef, pickup, rest-of-several-bars and repeat-end marks), a list
of systems of bars on one page. Each feature's bars say what the reader must
get right: quarter-note triplets, pickups, cut time and 2/2 in numerals,
compound and additive meters, key and clef changes inside a system, rests of
several bars, plain chords, grace notes, dotted values, ties and two voices;
quintuplets, sextuplets, triplets with rests and of halves; 32nds, 64ths,
breves and double dots; alto, tenor and octave clefs; double and courtesy
accidentals; articulations, ornaments, slurs, dynamics and tremolo strokes;
a grand staff, three instruments and an ensemble of eight on their own
staves; slashed graces,
grace chords, voices resting or entering mid-bar, seconds and clusters, a
meter every bar, 6/4 against 3/2, triplets on a rest off the beat, duplets,
fingerings on beamed notes, clefs between notes, dotted rests and
syncopations, chords in tuplets, sixteenths among rests, two voices in a
piano's upper staff, a piano's voices drawn on its other staff for some of
their notes; nested tuplets, tuplet numbers shown as ratios (also with their
note values), left out or without brackets, and tuplets of short values
filling odd spans; and, for LilyPond
and MuseScore 3 only (without an ABC source), heads of other shapes, 8va and
8vb lines, a bass with figures (plain and with accidentals), a guitar part
over its tablature (single notes, then chords and sixteenths) and drum parts.
And music at other sizes: a score on a small and on a large staff, a small
staff over normal ones, notes and chords set smaller and larger inside a
staff (abcm2ps: a whole voice smaller) and texts of other sizes.

Into the second folder go the pieces of notation that generated music
rarely holds, each engraved by the engravers that can set it: tuplets with
tremolo strokes, strokes on beamed notes and chords, quarter-tone
accidentals (their bars to be refused), values from the longa to the
1024th, bar lines inside a bar, meters shown as sums (3+2/8), several
meters together and a meter per staff, heads in parentheses and
triangles, 15ma and 15mb lines, arpeggios, ornaments and articulations on
chords, parts in two groups named by their abbreviations after the first
system, a guitar part with chord names over its tablature, tuplets of odd
ratios shown as ratios (10:8, 11:8) and nested ones, meters of sixteenths
and of 13 and 15 eighths, tremolo strokes on chords of every value, bar
lines inside bars of three and five beats, 8va and 8vb lines from inside a
bar, heads of other shapes on chords and beamed notes, and triple dots
among 128ths.
"""

import copy
import re
import sys
from fractions import Fraction as F
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "data" / "bars"))
import make_sources as ms  # noqa: E402

PIECES = {
    "quarter_triplets": [
        ["T4/4 {3 c''4 d''4 e''4 } f''2", "g''2 {3 a''4 g''4 f''4 }", "{3 e''4 d''4 c''4 } {3 d''4 e''4 f''4 }"],
        ["{3 g''4 a''4 b''4 } c'''2", "{3 b'4 a'4 g'4 } {3 a'8 b'8 c''8 } d''4", "c''1"],
    ],
    "eighth_triplets": [
        ["T3/4 {3 e''8 f''8 g''8 } a''4 g''4", "{3 f''8 e''8 d''8 } {3 c''8 d''8 e''8 } f''4",
         "e''4 {3 d''8 c''8 b'8 } c''4"],
        ["{3 a'8 b'8 c''8 } {3 d''8 e''8 f''8 } {3 g''8 f''8 e''8 }", "c''2."],
    ],
    "pickup": [
        ["T4/4 P1/4 g'4", "c''4 d''4 e''4 f''4", "g''2 e''2", "f''4 d''4 b'4 g'4"],
        ["c''2 e''4 g''4", "a''4 f''4 d''4 b'4", "c''2."],
    ],
    "pickup_eighths": [
        ["T3/4 P1/4 e''8 f''8", "g''4 e''4 c''4", "d''2 b'4", "c''2 e''8 f''8"],
        ["g''4 a''4 g''4", "f''4 d''4 b'4", "c''2"],
    ],
    "cut_time": [
        ["T2/2c c''2 e''2", "g''4 f''4 e''4 d''4", "c''2 g'2"],
        ["a'4 b'4 c''4 d''4", "e''2 d''2", "c''1"],
    ],
    "two_two": [
        ["T2/2 g'2 b'2", "d''4 c''4 b'4 a'4", "g'2 d''2"],
        ["e''4 d''4 c''4 b'4", "a'2 fis'2", "g'1"],
    ],
    "compound": [
        ["T6/8 c''8 d''8 e''8 f''4 e''8", "d''4. g'4.", "T9/8 c''8 e''8 g''8 f''4 d''8 b'4."],
        ["c''4. e''4. g''4.", "T12/8 f''8 e''8 d''8 c''4. d''8 e''8 f''8 g''4.", "c''1."],
    ],
    "additive": [
        ["T5/8 c''8 d''8 e''8 f''4", "g''4 f''8 e''8 d''8", "c''4. d''4"],
        ["T7/8 e''8 f''8 g''8 a''4 g''4", "f''4 e''4 d''8 c''4", "c''2.."],
    ],
    "key_changes": [
        ["T4/4 K0 c''4 e''4 g''4 c'''4", "K2 fis''4 d''4 a'4 cis''4", "d''1"],
        ["K-3 es''4 g''4 bes''4 as''4", "g''2 f''2", "K0 c''4 f''4 b'4 e''4", "c''1"],
    ],
    "clef_changes": [
        ["T4/4 c''4 g'4 e'4 c'4", "CF c4 g,4 e,4 c,4", "d4 f4 a4 c'4"],
        ["CG e'4 g'4 c''4 e''4", "d''2 CF b,2", "c1"],
    ],
    "meter_changes": [
        ["T4/4 c''4 d''4 e''4 f''4", "T3/4 g''4 f''4 e''4", "T2/4 d''4 c''4"],
        ["T3/8 b'8 c''8 d''8", "T4/4 c''1"],
    ],
    "mmrests": [
        ["T4/4 c''4 d''4 e''4 f''4", "R4", "g''1"],
        ["R2", "e''4 d''4 c''2", "T3/4 R3", "c''2."],
    ],
    "chords": [
        ["T4/4 <c' e' g'>1", "<d' f' a'>2 <e' g' b'>2", "<c' e' g' c''>1"],
    ],
    "chords_accidentals": [
        ["T4/4 <c' e' g'>4 <d' fis' a'>4 <es' g' bes'>2", "<f' as' c''>2 <g' b' d'' f''>2"],
        ["<a' cis'' e''>4. <bes' d'' f''>8 <c'' e'' g''>2", "<c' e' g' c''>1"],
    ],
    "graces": [
        ["T4/4 ^d''8 c''4 b'4 ^b'8 a'4 g'4", "^g''8 f''2 e''2", "^e''16 ^f''16 d''2 c''2"],
    ],
    "dotted": [
        ["T4/4 c''4. d''8 e''4. f''8", "g''2. a''4", "b''8. a''16 g''8. f''16 e''2"],
        ["d''2. c''8 b'8", "c''8. d''16 e''4 d''4. c''8", "c''1"],
    ],
    "ties": [
        ["T4/4 c''2~ c''4 d''4", "e''2 f''2~", "f''4 g''4 a''2~"],
        ["a''1~", "a''2 g''2", "c''1"],
    ],
    "voices": [
        [("T4/4 e''4 d''4 c''2", "c'2 g'2"), ("g''8 f''8 e''8 d''8 c''2", "r4 e'4 f'2"),
         ("c''2. r4", "a'4 g'4 f'4 e'4")],
    ],
    "repeat_ends": [
        ["T3/4 c''4 d''4 e''4", "f''2. :|", "g''4 f''4 e''4"],
        ["d''2 c''4 :|", "T4/4 c''1"],
    ],
    "quintuplets": [
        ["T4/4 {5 c''16 d''16 e''16 f''16 g''16 } a''4 {5 g''16 f''16 e''16 d''16 c''16 } b'4",
         "{5 e''8 d''8 c''8 b'8 a'8 } g'2"],
        ["c''4 {5 d''16 e''16 f''16 e''16 d''16 } c''2", "{5 g'8 a'8 b'8 c''8 d''8 } e''2", "c''1"],
    ],
    "sextuplets": [
        ["T4/4 {6 c''16 e''16 g''16 c'''16 g''16 e''16 } {6 d''16 f''16 a''16 d'''16 a''16 f''16 } c''2",
         "e''4 {6 f''16 e''16 d''16 c''16 b'16 a'16 } g'2"],
        ["{6 a'16 b'16 c''16 d''16 e''16 f''16 } g''4 {6 f''16 e''16 d''16 c''16 b'16 a'16 } g'4", "c''1"],
    ],
    "triplets_with_rests": [
        ["T2/4 {3 c''8 r8 e''8 } {3 r8 d''8 c''8 }", "{3 g''8 f''8 r8 } e''4", "{3 r8 a''8 g''8 } f''4"],
        ["{3 e''8 r8 c''8 } {3 d''8 e''8 r8 }", "{3 r4 c''4 e''4 }", "c''2"],
    ],
    "half_triplets": [
        ["T4/4 {3 c''2 e''2 g''2 }", "{3 f''2 d''2 b'2 }", "c''2 {3 e''4 d''4 c''4 }"],
        ["{3 g'2 a'2 b'2 }", "{3 c''2 d''4 } e''2", "c''1"],
    ],
    "short_values": [
        ["T2/4 c''32 d''32 e''32 f''32 g''32 a''32 b''32 c'''32 d''8 c''8", "b'16. c''32 d''16. e''32 f''4",
         "g''64 a''64 b''64 c'''64 b''64 a''64 g''64 f''64 e''8 r32 d''32 c''16 r8"],
        ["c''32 r32 e''32 r32 g''16 r16 c'''4", "g''64 f''64 e''64 d''64 c''16 r8 c''4"],
    ],
    "breves": [
        ["T4/2 c''\\breve", "d''1 e''1", "f''2 e''2 d''1"],
        ["e''\\breve", "r1 g'1", "c''\\breve"],
    ],
    "double_dotted": [
        ["T4/4 c''2.. d''8", "e''4.. f''16 g''2", "a''8.. b''32 c'''4 g''2"],
        ["f''4.. e''16 d''4.. c''16", "c''2.. r8", "c''1"],
    ],
    "c_clefs": [
        ["T4/4 CA c'4 e'4 g'4 c''4", "b4 g4 f'4 d'4", "CT d4 f4 a4 d'4"],
        ["e'2 c'2", "CA g'4 f'4 e'4 d'4", "c'1"],
    ],
    "octave_clefs": [
        ["T4/4 CG8 c'4 e'4 g'4 c''4", "a4 b4 c'2", "d'4 g4 c'2"],
        ["CF8 c'4 a4 f4 c4", "g4 e4 c4 e4", "c1"],
    ],
    "accidentals": [
        ["T4/4 cisis''4 d''4 eses''4 d''4", "fisis'4 gis'4 beses'4 a'4", "fis''2 g''4 fis''4"],
        ["Q f''4 e''4 Q fis''4 g''4", "K2 f''4 c''4 fis''4 cis''4", "f''2 d''2"],
    ],
    # Grace notes of both kinds: slashed and not, several before a note,
    # a grace chord and graces before a chord.
    "grace_kinds": [
        ["T4/4 ^/d''8 c''4 ^b'8 a'4 ^/f''8 e''2", "^c''16 ^d''16 ^e''16 f''2 ^<e'' g''>8 c''2"],
        ["^<b' d''>8 <c'' e''>2 ^/a'8 <f' a'>2", "^/g''8 g''4 ^f''16 ^e''16 d''4 c''2"],
    ],
    # Two voices where one rests: at the start, entering mid-bar, at the end.
    "voice_rests": [
        [("T4/4 e''4 f''4 g''2", "r2 c''4 b'4"), ("a''2 r4 g''4", "r4 c''4 d''2"),
         ("f''8 e''8 d''8 c''8 b'2", "r2. g'4")],
        [("c''1", "r4 e'4 f'4 g'4"), ("r2 d''2", "g'2 b'2"), ("c''1", "e'1")],
    ],
    # Seconds and clusters, dotted chords and a chord tied over the bar line.
    "chord_seconds": [
        ["T4/4 <c'' d''>4 <e'' f''>4 <g'' a''>2", "<c'' d'' e''>2 <f' g' a' b'>2"],
        ["<e' g' c''>4. <f' a' d''>8 <g' b' e''>2~", "<g' b' e''>4 <a' c'' f''>2.", "<b' c''>2. <a' b'>4"],
    ],
    # A new meter every bar.
    "meters_every_bar": [
        ["T5/8 c''8 d''8 e''8 f''4", "T7/8 g''4 f''8 e''8 d''8 c''4", "T3/4 b'4 c''4 d''4", "T6/8 e''8 d''8 c''8 b'4."],
        ["T2/4 c''4 e''4", "T5/4 d''4 e''4 f''4 g''2", "T3/8 f''8 e''8 d''8", "T4/4 c''1"],
    ],
    # Six beats two ways: 6/4 and 3/2.
    "long_meters": [
        ["T6/4 c''2. d''2.", "e''4 f''4 g''4 a''2.", "T3/2 g''2 f''2 e''2", "d''1 c''2"],
        ["T6/4 c''4. d''8 e''4 f''2.", "T3/2 e''2. d''4 c''2", "c''1."],
    ],
    # Triplets that start on a rest, off the beat and across it.
    "offbeat_triplets": [
        ["T4/4 c''8 {3 r8 d''8 e''8 } f''8 g''4 a''4", "{3 r8 e''8 f''8 } {3 r8 g''8 a''8 } g''2",
         "c''4 {3 r4 d''4 e''4 } f''4"],
        ["{3 r8 c''8 d''8 } e''4 {3 d''8 r8 b'8 } c''4", "r8 {3 c''8 d''8 e''8 } r8 d''2", "c''1"],
    ],
    # Two notes in the time of three in compound meter.
    "duplets": [
        ["T6/8 {2 c''8 d''8 } e''8 f''8 g''8", "{2 a''8 g''8 } {2 f''8 e''8 }", "d''4. {2 c''8 b'8 }"],
        ["{2 f''4 d''4 }", "c''4. {2 d''8 e''8 }", "c''2."],
    ],
    # Fingerings 2 and 4 on beamed pairs and sixteenths, over and under their
    # beams: digits that are no tuplet numbers.
    "fingerings": [
        ["T2/4 !finger2 e'8 f'8 g'8 !finger2 a'8", "!finger4 c''8 !finger2 d''8 e''8 !finger4 f''8",
         "g'16 !finger4 a'16 b'16 c''16 d''16 !finger2 c''16 !finger4 b'16 a'16"],
        ["T6/8 e'8 !finger2 f'8 g'8 !finger4 a'8 b'8 c''8", "!finger2 d''8 e''8 !finger4 f''8 g''4.", "c''2."],
    ],
    # Clefs of every kind changed inside a bar, between its notes.
    "clefs_mid_bar": [
        ["T4/4 c''4 e''4 CF c4 e4", "g4 CA c'4 e'4 g'4", "e'4 CT d'4 CG d''4 b'4"],
        ["c''2 CF c2", "CG g'1"],
    ],
    # Dotted rests, syncopations and a tie inside the bar.
    "rhythms": [
        ["T4/4 r8. c''16 d''4 r4. e''8", "c''8 d''4 e''8 f''4 g''4", "r16 a''16 g''8 r8. f''16 e''2"],
        ["d''4. e''8~ e''4 r4", "c''2 r2", "r4 c''2."],
    ],
    # Chords inside triplets and quintuplets, one with a rest.
    "tuplet_chords": [
        ["T4/4 {3 <c'' e''>8 <d'' f''>8 <e'' g''>8 } <f'' a''>4 {3 <e'' g''>4 <d'' f''>4 <c'' e''>4 }",
         "{5 <c'' e''>16 d''16 <e'' g''>16 f''16 <g'' b''>16 } <a'' c'''>4 <g'' b''>2"],
        ["{3 <g' b'>8 r8 <a' c''>8 } <b' d''>2.", "<c'' e'' g''>1"],
    ],
    # Sixteenths among sixteenth and eighth rests.
    "sixteenths": [
        ["T2/4 c''16 d''16 e''16 f''16 g''8 r16 a''16", "r16 g''16 f''16 e''16 d''8. c''16", "b'16 r8 c''16 d''4"],
        ["e''16 d''16 r8 c''16 r16 b'16 r16", "c''8. d''16 e''8 r8", "c''2"],
    ],
}
# Pieces the ABC source cannot write, or abcm2ps cannot draw: note heads of
# other shapes, ottava lines (LilyPond and MuseScore 3 only).
NO_ABC = {
    "noteheads": [
        ["T4/4 H:diamond c''4 H:diamond e''4 H:diamond g''2", "H:slash b'4 H:slash b'4 H:slash b'4 H:slash b'4",
         "X e''4 X f''4 X g''2"],
        ["H:diamond c''2 H:slash b'2", "X a'4 X b'8 X c''8 d''2", "H:diamond c''1"],
    ],
    "ottavas": [
        ["T4/4 c''4 e''4 g''4 c'''4", "O+ e'''4 g'''4 c''''2", "d''''4 b'''4 g'''2 O0"],
        ["c'''1", "O- g4 a4 b4 c'4", "d'4 b4 g2 O0", "c''1"],
    ],
}
# Tuplets as real scores hold them: nested (a triplet inside a triplet of
# eighths or of quarters, a triplet inside a quintuplet), their numbers shown
# as a ratio, as a ratio with its note value (not by abcm2ps), not at all
# (the durations alone), with brackets on beamed notes and numbers alone on
# unbeamed ones (not by abcm2ps), and tuplets of short values filling odd
# spans (3 and 7 thirty-seconds, 5 sixteenths in 3/8, 4 in the time of 3).
TUPLETS = {
    "nested_tuplets": [
        ["T4/4 {3 c''8 {3 d''16 e''16 f''16 } g''8 } a''4 {3 c''4 {3 d''8 e''8 f''8 } g''4 }",
         "{5 e''16 d''16 {3 c''16 d''16 e''16 } f''16 } g''4 {3 a''8 {3 g''16 f''16 e''16 } d''8 } c''4"],
        ["{3 {3 c''8 d''8 e''8 } f''4 g''4 } {3 a''4 {3 g''8 f''8 e''8 } d''4 }", "c''1"],
    ],
    "tuplet_ratios": [
        ["T4/4 {3r c''8 d''8 e''8 } {3r f''8 g''8 a''8 } {3r g''4 f''4 e''4 }",
         "{7:6r c''32 d''32 e''32 f''32 g''32 a''32 b''32 } r16 {7:8r c'''32 b''32 a''32 g''32 f''32 e''32 d''32 } c''2"],
        ["{5:4r c''16 d''16 e''16 f''16 g''16 } {6:4r a''16 g''16 f''16 e''16 d''16 c''16 } b'2", "c''1"],
    ],
    # Numbers left out once the first tuplets of their kind are marked.
    "tuplets_unmarked": [
        ["T4/4 {3:2 c''8 d''8 e''8 } {3:2u f''8 g''8 a''8 } {6:4 g''16 f''16 e''16 d''16 c''16 b'16 } "
         "{6:4u c''16 d''16 e''16 f''16 g''16 a''16 }",
         "{3:2u e''8 d''8 c''8 } d''4 {6:4u c''16 d''16 e''16 f''16 g''16 a''16 } b'4"],
        ["{5:4 c''16 d''16 e''16 f''16 g''16 } {5:4u a''16 g''16 f''16 e''16 d''16 } c''2", "c''1"],
    ],
    "odd_tuplets": [
        ["T4/4 {3:2 c''32 d''32 e''32 } r16 d''8 {7:6 e''32 f''32 g''32 a''32 b''32 c'''32 d'''32 } r16 "
         "{7:8 c'''32 b''32 a''32 g''32 f''32 e''32 d''32 } c''4",
         "T3/8 {5:6 c''16 d''16 e''16 f''16 g''16 }", "{5:4 a''16 g''16 f''16 e''16 d''16 } c''8"],
        ["T6/8 {4:3 c''8 d''8 e''8 f''8 } {4:3 g''8 f''8 e''8 d''8 }", "{4:3 c''8 d''8 e''8 f''8 } g''4.", "c''2."],
    ],
}
TUPLETS_NO_ABC = {
    "tuplet_ratio_values": [
        ["T4/4 {3v c''8 d''8 e''8 } {3v f''8 g''8 a''8 } {3v g''4 f''4 e''4 }",
         "{5:4v c''16 d''16 e''16 f''16 g''16 } {7:8v c'''32 b''32 a''32 g''32 f''32 e''32 d''32 } c''2"],
        ["{3:2v c''32 d''32 e''32 } r16 d''8 e''4 c''2", "c''1"],
    ],
    "tuplet_brackets": [
        ["T4/4 {3b c''8 d''8 e''8 } {3b f''8 e''8 d''8 } {3n c''4 d''4 e''4 }",
         "{3n g''4 f''4 e''4 } {5:4b d''16 e''16 f''16 g''16 a''16 } g''4"],
        ["{3n c''4 r4 e''4 } {3b d''8 r8 c''8 } b'4", "c''1"],
    ],
}
# MuseScore 3 imports nested tuplets as tuplets side by side, each of the
# product of the ratios: no MusicXML for them.
NO_MUSESCORE = {"nested_tuplets"}
# Marks that must leave the notes as they are: articulations and ornaments,
# slurs, dynamics and hairpins, tremolo strokes.
MARKS = {
    "articulations": [
        ["T4/4 !staccato c''4 !staccato d''4 !accent e''4 !tenuto f''4", "!fermata g''2 !trill a''2",
         "!mordent g''4 !turn f''4 !arpeggio <c'' e'' g''>2"],
        ["!staccato e''8 !staccato d''8 !staccato c''8 !staccato d''8 !accent e''4 !accent e''4",
         "!tenuto d''2 !fermata c''2"],
    ],
    "slurs_dynamics": [
        ["T4/4 !( !p e''4 d''4 c''4 !) d''4", "!cresc e''4 f''4 g''4 !end !f a''4", "!( g''8 f''8 e''8 !) d''8 c''2"],
        ["!mf !dim e''4 d''4 c''4 !end b'4", "!( a'2 !) b'2", "!p c''1"],
    ],
    "tremolo": [
        ["T4/4 !trem16 g''2 !trem16 c''2", "!trem16 e''4 !trem16 d''4 !trem16 c''2",
         "!trem32 b'8 !trem32 c''8 d''4 e''2"],
        ["!trem16 c''1", "!trem16 <c'' e''>2 !trem16 <b' d''>2", "c''1"],
    ],
}
# Scores of several staves, each a list of systems of bars like a piece:
# a piano's two hands on a grand staff, and three instruments on their own
# staves, the last entering after two bars of rests. Each staff is (its
# instrument's name or None, its systems).
STAVES = {
    "grand_staff": ("piano", [
        ("Piano", [["T4/4 K-1 c''4 d''8 e''8 f''4 a''4", "g''4. f''8 e''4 d''4", "c''2 r4 g'4"],
                   ["a'8 bes'8 c''8 d''8 e''4 f''4", "<a' c''>2 <g' bes'>2", "<f' a' c''>1"]]),
        (None, [["T4/4 K-1 CF f,4 <a, c>4 c4 <a, c>4", "bes,2 c2", "<f, a,>2 r2"],
                ["f2 e2", "d4 c4 bes,4 c4", "f,1"]]),
    ]),
    "piano_voices": ("piano", [
        ("Piano", [[("T3/4 e''4 d''4 c''4", "c''2 g'4"), ("f''2 e''4", "a'4 b'4 c''4"), ("d''2.", "b'4 a'4 g'4")],
                   [("c''4 e''4 g''4", "g'2 r4"), ("c''2.", "e'2.")]]),
        (None, [["T3/4 CF c4 e4 g4", "f2 e4", "g,2."], ["c2 e4", "c,2."]]),
    ]),
    "three_parts": ("parts", [
        ("Flute", [["T3/4 K1 d''4 g''4 b''4", "a''4. g''8 fis''4", "g''2 d''4"],
                   ["e''4 c''4 a'4", "d''2 fis''4", "g''2."]]),
        ("Viola", [["T3/4 K1 CA b4 d'4 g'4", "e'2 d'4", "d'2 b4"],
                   ["c'2 e'4", "a4 c'4 d'4", "b2."]]),
        ("Cello", [["T3/4 K1 CF r2.", "r2.", "g,4 b,4 d4"],
                   ["c2 a,4", "d2 d,4", "g,2."]]),
    ]),
    # A wind and string ensemble of eight instruments, each on its own staff,
    # in one system that fills most of the page.
    "many_parts": ("parts", [
        ("Flute", [["T4/4 K-1 c'''4 a''4 f''4 a''4", "bes''2 a''4 g''4", "a''2 c'''2",
                    "d'''4 c'''4 bes''4 a''4", "g''2. e''4", "f''1"]]),
        ("Oboe", [["T4/4 K-1 a''2 f''2", "d''2 f''4 e''4", "f''2 a''2", "bes''2 f''2", "e''2 c''2", "c''1"]]),
        ("Clarinet", [["T4/4 K-1 f''4 c''4 a'4 c''4", "f''2 c''2", "c''2 f''2", "f''2 d''2", "c''2 bes'2", "a'1"]]),
        ("Bassoon", [["T4/4 K-1 CF f2 f,2", "bes,2 c2", "f,2 f2", "bes,2 d2", "c2 c,2", "f,1"]]),
        ("Violin I", [["T4/4 K-1 c''8 d''8 e''8 f''8 g''4 a''4", "bes''4 a''8 g''8 f''4 e''4", "f''4 r4 a''4 r4",
                       "d''4 f''4 bes''4 d'''4", "c'''4 bes''8 a''8 g''4 e''4", "f''1"]]),
        ("Violin II", [["T4/4 K-1 a'4 c''4 c''4 f''4", "f''4 f''4 d''4 c''4", "c''4 r4 f''4 r4",
                        "bes'4 d''4 f''4 bes''4", "g''4 e''4 e''4 c''4", "a'1"]]),
        ("Viola", [["T4/4 K-1 CA f'4 a'4 f'4 c'4", "d'4 bes4 bes4 g4", "a4 r4 c'4 r4",
                    "f'2 f'2", "e'4 g'4 c'4 bes4", "c'1"]]),
        ("Cello", [["T4/4 K-1 CF f4 c4 a,4 f,4", "bes,4 d4 c4 c,4", "f,4 r4 f4 r4",
                    "bes,4 d4 bes,4 g,4", "c4 e4 c4 c,4", "f,1"]]),
    ]),
}

# A piano's voices drawn on the other staff for some of their notes ("S2" and
# "S1" move a voice's next notes to the lower or upper staff, "s" is a skip,
# drawn as nothing): a right hand running down into the lower staff and back,
# beams whose notes stand on both staves (eighths, sixteenths, a triplet
# changing staff inside), single notes and whole chords moved, a left hand
# moved up, the lower voice of the upper staff moved down beside the left
# hand, a note moved and tied over the bar line, and a clef change on the
# staff the notes move to. Engraved by LilyPond (a staff change),
# MuseScore 3 (a note of the upper staff's voice that names the lower staff,
# the lower staff's voice skipping that time with a forward) and abcm2ps (its
# staff changes, [I:staff +1] and back, and skips x). The truth holds each note on
# the staff it is drawn on, in the voice it belongs to (the voice numbers of
# the lower staff's voices start at 5, as in the MusicXML, so that a voice
# moved to the other staff is a voice of its own there); where a voice
# leaves a staff, its time there is a rest of that voice that is not drawn.
CROSS_STAFF = {
    "staff_change_run": [
        ("Piano", [["T4/4 e''8 d''8 c''8 b'8 S2 a8 g8 f8 e8", "S2 d8 e8 f8 g8 S1 a8 b8 c''8 d''8", "e''4 g''4 c''2"],
                   ["c''4 S2 g4 e4 S1 c''4", "d''2 b'2", "c''1"]]),
        (None, [["T4/4 CF s1", "s1", "c2 g,2"], ["c,1", "g,2 g,2", "c,1"]]),
    ],
    "cross_staff_beams": [
        ("Piano", [["T2/4 c''8 S2 e8 S1 g'8 S2 c8", "S2 g,16 c16 e16 S1 g'16 c''16 e''16 g''16 c'''16",
                    "{3 e''8 c''8 S2 g8 } {3 e8 S1 c'8 e'8 }", "c''4 r4"],
                   ["S2 c8 e8 S1 g'8 c''8", "e''2"]]),
        (None, [["T2/4 CF s2", "s2", "s2", "c4 r4"], ["s2", "c2"]]),
    ],
    "moved_chords": [
        ("Piano", [["T3/4 <e'' g''>4 S2 <c e g>4 S1 <c'' e''>4", "g''2 S2 c4", "s2."],
                   ["e''4 d''4 c''4", "s2.", "c''2."]]),
        (None, [["T3/4 CF s2.", "s2.", "c4 S1 <g' c''>4 S2 e4"], ["c2 g,4", "e4 S1 g'4 c''4", "c2."]]),
    ],
    "moved_inner_voice": [
        ("Piano", [[("T3/4 e''4 f''4 g''4", "c''4 S2 a4 b4"), ("a''2.", "S2 f4 g4 S1 c''4"), ("g''2.", "e''2.")]]),
        (None, [["T3/4 CF c2.", "d2 a,4", "c2."]]),
    ],
    "staff_change_clef_tie": [
        ("Piano", [["T4/4 c''4 e''4 S2 g2~", "S2 g4 S1 a'4 b'4 c''4", "d''1"],
                   ["e''4 c''4 S2 g'4 e'4", "S2 c'4 S1 e'4 g'4 c''4", "c''1"]]),
        (None, [["T4/4 CF s1", "s1", "g,1"], ["s2 CG s2", "s1", "CF c1"]]),
    ],
}
CROSS_STAFF_NAMES = ("up", "down")
# abcm2ps moves no overlay voice (&) to another staff.
CROSS_STAFF_NO_ABC = {"moved_inner_voice"}


def parse_crossing_staff(systems, staff):
    """A staff's bars as LilyPond draws them: a voice that ended a bar on the
    other staff is changed back to its own at the next bar's start (a bar of
    the sources moves a voice to the other staff to the bar's end only)."""
    parsed = ms.parse_piece(systems)
    away = {}
    for bars in parsed:
        for bar in bars:
            for v, voice in enumerate(bar.voices):
                notes = [e for e in voice if not e.grace]
                if notes and away.get(v) and notes[0].staff in (None, staff):
                    notes[0].change = CROSS_STAFF_NAMES[staff - 1]
                away[v] = bool(notes) and notes[-1].staff not in (None, staff)
    return parsed


def crossing_truth(staves):
    """The truth of a piano piece whose voices change staff: each staff's
    bars with the notes drawn on it, its own voices resting (unseen) where
    they are drawn on the other staff, and the other staff's voices that
    come over as voices of their own."""
    parsed = [parse_crossing_staff(systems, k) for k, (_, systems) in enumerate(staves, 1)]

    def drawn_here(voice, home, staff):
        out = []
        for e in voice:
            if e.grace or (e.staff or home) == staff:
                out.append(e)
            else:
                r = copy.copy(e)
                r.pitches, r.spacer, r.tie = [], True, False
                out.append(r)
        return out

    text = ["# page system staff bar voice midi onset dur tie"]
    for k in (1, 2):
        drawn = copy.deepcopy(parsed[k - 1])
        for s, bars in enumerate(drawn):
            for b, bar in enumerate(bars):
                # The voices of both staves in one numbering: 1 to 4 the upper's, 5 on the lower's.
                slots = [[] for _ in range(8)]
                for i, v in enumerate(bar.voices):
                    slots[4 * (k - 1) + i] = drawn_here(v, k, k)
                for i, v in enumerate(parsed[2 - k][s][b].voices):
                    v = drawn_here(v, 3 - k, k)
                    if any(e.pitches for e in v):
                        slots[4 * (2 - k) + i] = v
                bar.voices = slots
        for line in ms.expected_lines("", drawn).splitlines():
            if line and not line.startswith("#"):
                f = line.split()
                text.append(" ".join(["1", f[0], str(k)] + f[2:]))
    return "\n".join(text) + "\n"


# Pieces that carry a feature beside the staff, engraved by LilyPond and
# MuseScore 3 only (abcm2ps draws neither): figures under a bass (one figure
# text per note, "" for none) and a guitar part with its tablature beneath.
# The truth is the staff's notes either way.
FIGURED_BASS = [
    ["T4/4 CF c4 f4 g4 c4", "a,4 d4 g,2", "c4 b,4 a,4 g,4"],
    ["f,4 g,4 c2", "f4 e4 d4 g,4", "c1"],
]
FIGURES = ["", "6", "7", "", "6", "6 5", "", "6", "", "6", "4 3", "", "6", "", "6", "", "7", "", ""]
# Figures with accidentals ("#" and "b" alone: the third raised or lowered)
# under a bass in D minor.
FIGURED_BASS_ACCIDENTALS = [
    ["T3/4 K-1 CF d4 a,4 bes,4", "g,4 a,2", "d4 c4 bes,4"],
    ["a,4 g,4 a,4", "d2."],
]
FIGURES_ACCIDENTALS = ["", "#", "6", "6 5", "#", "", "6", "6", "4 2", "7 #", ""]
# Three- to five-note chords and sixteenths on the tablature.
TABLATURE_CHORDS = [
    ["T4/4 <g b e'>4 <a c' e'>4 <b d' g'>2", "e'16 fis'16 g'16 a'16 b'8 a'8 g'4 e'4"],
    ["<e g b e'>2 <a, e a c' e'>2", "c''8 b'8 a'8 g'8 <e' g' c''>2", "c''1"],
]
TABLATURE = [
    ["T4/4 e'4 g'4 a'4 b'4", "c''4 b'4 a'8 g'8 e'4", "d'2 g'2"],
    ["a'4 c''4 e''4 d''4", "<e' g' c''>2 <d' g' b'>2", "c''1"],
]

# A drum part on a five-line percussion staff, engraved by LilyPond (a drum
# staff in its drum notation) and MuseScore 3 (unpitched notes): each
# instrument with the staff place LilyPond's drum style gives it, as a step
# and octave of the treble staff, its MuseScore head and its General MIDI
# key. The truth is the place each note is printed at, as a treble pitch.
DRUMS = {
    "bd": ("F", 4, 65, None, 36),
    "sn": ("C", 5, 72, None, 38),
    "hh": ("E", 5, 76, "x", 42),
    "tomh": ("F", 5, 77, None, 50),
    "toml": ("A", 4, 69, None, 45),
    "cymc": ("G", 5, 79, "circle-x", 49),
}
PERCUSSION = [
    [[("bd", 4), ("sn", 4), ("bd", 4), ("sn", 4)], [("hh", 8), ("hh", 8), ("sn", 4), ("hh", 8), ("hh", 8), ("sn", 4)],
     [("bd", 4), ("tomh", 4), ("toml", 4), ("sn", 4)]],
    [[("cymc", 2), ("bd", 2)], [("sn", 8), ("sn", 8), ("sn", 8), ("sn", 8), ("bd", 4), ("bd", 4)], [("sn", 1)]],
]
# Crosses of every value and circled crosses as quarters and halves (one
# glyph for both in LilyPond's font).
DRUM_HEADS = [
    [[("hh", 2), ("hh", 2)], [("cymc", 4), ("sn", 4), ("cymc", 4), ("sn", 4)], [("cymc", 2), ("cymc", 2)]],
    [[("hh", 1)], [("cymc", 2), ("sn", 4), ("bd", 4)], [("bd", 2), ("cymc", 2)]],
]
# Circled crosses as quarters and halves in one bar.
DRUM_MIXED = [
    [[("cymc", 4), ("cymc", 4), ("cymc", 2)], [("cymc", 2), ("cymc", 4), ("cymc", 4)],
     [("cymc", 4), ("sn", 4), ("cymc", 2)]],
    [[("cymc", 4), ("cymc", 2), ("cymc", 4)], [("cymc", 2), ("bd", 2)]],
]
XML_TYPES = {1: "whole", 2: "half", 4: "quarter", 8: "eighth"}


def percussion_ly(name, piece):
    lines = []
    for i, bars in enumerate(piece):
        if i:
            lines.append("  \\break")
        for j, bar in enumerate(bars):
            head = "\\numericTimeSignature \\time 4/4 " if i == 0 and j == 0 else ""
            lines.append("  " + head + " ".join(f"{d}{v}" for d, v in bar) + " |")
    return ("\\version \"2.24.0\"\n% Feature piece \"" + name + "\", written by make_features.py.\n"
            "\\header { tagline = ##f }\n#(set-default-paper-size \"a5\")\n\\paper { indent = 0 }\n"
            "\\layout { \\context { \\Score \\autoLineBreaksOff } }\n\\score {\n\\new DrumStaff \\drummode {\n" +
            "\n".join(lines) + "\n  \\bar \"|.\"\n}\n\\layout { }\n}\n")


def percussion_xml(name, piece):
    divisions = 48
    instruments = "".join(f'<score-instrument id="P1-{d}"><instrument-name>{d}</instrument-name></score-instrument>'
                          for d in DRUMS)
    midi = "".join(f'<midi-instrument id="P1-{d}"><midi-channel>10</midi-channel><midi-unpitched>{k[4] + 1}'
                   f'</midi-unpitched></midi-instrument>' for d, k in DRUMS.items())
    measures, number = [], 0
    for i, bars in enumerate(piece):
        for j, bar in enumerate(bars):
            number += 1
            m = [f'<measure number="{number}">']
            if i and not j:
                m.append('<print new-system="yes"/>')
            if number == 1:
                m.append(f"<attributes><divisions>{divisions}</divisions><time><beats>4</beats><beat-type>4"
                         "</beat-type></time><clef><sign>percussion</sign></clef></attributes>")
            for d, v in bar:
                step, octave, _, head, _ = DRUMS[d]
                m.append(f"<note><unpitched><display-step>{step}</display-step><display-octave>{octave}"
                         f"</display-octave></unpitched><duration>{4 * divisions // v}</duration>"
                         f'<instrument id="P1-{d}"/><voice>1</voice><type>{XML_TYPES[v]}</type>'
                         f"<stem>{'down' if d == 'bd' else 'up'}</stem>" + (f"<notehead>{head}</notehead>" if head else "") +
                         "</note>")
            if i == len(piece) - 1 and j == len(bars) - 1:
                m.append('<barline location="right"><bar-style>light-heavy</bar-style></barline>')
            m.append("</measure>")
            measures.append("".join(m))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 3.1 Partwise//EN" '
            '"http://www.musicxml.org/dtds/partwise.dtd">\n'
            f'<!-- Feature piece "{name}", written by make_features.py. -->\n<score-partwise version="3.1">\n'
            "<defaults><page-layout><page-height>1190</page-height><page-width>842</page-width></page-layout>"
            "</defaults>\n<part-list><score-part id=\"P1\"><part-name print-object=\"no\">Drums</part-name>" +
            instruments + midi + "</score-part></part-list>\n<part id=\"P1\">\n" + "\n".join(measures) +
            "\n</part>\n</score-partwise>\n")


def percussion_truth(piece):
    out = ["# page system staff bar voice midi onset dur tie"]
    for i, bars in enumerate(piece):
        for j, bar in enumerate(bars):
            onset = F(0)
            for d, v in bar:
                out.append(f"1 {i + 1} 1 {j + 1} 1 {DRUMS[d][2]} {onset} {F(1, v)} -")
                onset += F(1, v)
    return "\n".join(out) + "\n"


LY_FIGURE_ACCIDENTALS = {"#": "_+", "b": "_-"}
XML_FIGURE_ACCIDENTALS = {"#": "sharp", "b": "flat"}


def figured_ly(text, systems, figures=FIGURES):
    """The LilyPond source with a figured bass under its staff."""
    notes = [e for bars in systems for bar in bars for e in bar.voices[0] if e.pitches and not e.grace]
    figures = " ".join("<" + (" ".join(LY_FIGURE_ACCIDENTALS.get(d, d) for d in f.split()) or "_") +
                       f">{F(1) / e.written()}" for f, e in zip(figures, notes))
    text = text.replace("\\score {\n\\new Staff {", "\\score {\n<<\n\\new Staff {", 1)
    return text.replace("\n}\n\\layout { }", f"\n}}\n\\new FiguredBass \\figuremode {{ {figures} }}\n>>\n\\layout {{ }}", 1)


def figured_xml(text, figures=FIGURES):
    """The MusicXML source with a figure before each note that has one."""
    out, n = [], 0
    for piece in text.split("<note>"):
        if out:
            if not piece.startswith("<chord/>"):
                if n < len(figures) and figures[n]:
                    numbers = "".join(f"<figure><prefix>{XML_FIGURE_ACCIDENTALS[d]}</prefix></figure>"
                                      if d in XML_FIGURE_ACCIDENTALS else
                                      f"<figure><figure-number>{d}</figure-number></figure>" for d in figures[n].split())
                    out[-1] += f"<figured-bass>{numbers}</figured-bass>"
                n += 1
            piece = "<note>" + piece
        out.append(piece)
    return "".join(out)


def tablature_ly(text):
    """The LilyPond source with a tablature staff under the staff, of the same music."""
    start = text.index("\\new Staff {\n") + len("\\new Staff {\n")
    end = text.index("\n}\n\\layout { }")
    music = text[start:end]
    tab = music.replace("\\clef treble", "").replace("\\clef bass", "")
    return (text[:start - len("\\new Staff {\n")] + "\\new StaffGroup <<\n\\new Staff {\n" + music +
            "\n}\n\\new TabStaff {\n" + tab + "\n}\n>>" + text[end + 2:])


GUITAR = [64, 59, 55, 50, 45, 40]  # open strings 1 to 6 (E4 B3 G3 D3 A2 E2)
STEP_SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def tablature_xml(text):
    """The MusicXML source as one part on two staves: the music, then the same
    notes on a six-line tablature staff, each on the highest string free that
    reaches it."""
    first = True
    strings = "".join(f'<staff-tuning line="{6 - i}"><tuning-step>{"EBGDAE"[i]}</tuning-step>'
                      f"<tuning-octave>{k // 12 - 1}</tuning-octave>"
                      "</staff-tuning>" for i, k in enumerate(GUITAR))

    def measure(m):
        nonlocal first
        body = m.group(2)
        if first:
            first = False
            body = body.replace("<clef><sign>G</sign><line>2</line></clef>",
                                '<staves>2</staves><clef number="1"><sign>G</sign><line>2</line></clef>'
                                '<clef number="2"><sign>TAB</sign><line>5</line></clef>'
                                f'<staff-details number="2"><staff-lines>6</staff-lines>{strings}</staff-details>', 1)
        notes = re.findall(r"<note>.*?</note>", body)
        total, tab, chords = 0, [], []
        for n in notes:
            if "<chord/>" not in n:
                total += int(re.search(r"<duration>(\d+)</duration>", n).group(1))
                chords.append([])
            p = re.search(r"<step>(\w)</step>(?:<alter>(-?\d+)</alter>)?<octave>(\d)</octave>", n)
            chords[-1].append((12 * (int(p.group(3)) + 1) + STEP_SEMITONES[p.group(1)] + int(p.group(2) or 0), n))
        placed = []
        for chord in chords:
            used = {}
            for midi, n in sorted(chord, reverse=True):  # the highest note on the highest string
                used[n] = next(i for i, k in enumerate(GUITAR) if i not in used.values() and 0 <= midi - k <= 15)
            placed += [(midi, n, used[n]) for midi, n in chord]
        for midi, n, string in placed:
            t = re.sub(r"<voice>1</voice>", "<voice>5</voice>", n).replace("</type>", "</type><staff>2</staff>", 1)
            t = re.sub(r"<beam number.*?</beam>", "", t)
            t = t.replace("</note>", f"<notations><technical><string>{string + 1}</string><fret>{midi - GUITAR[string]}"
                                     "</fret></technical></notations></note>")
            tab.append(t)
        staffed = body
        for n in notes:
            staffed = staffed.replace(n, n.replace("</type>", "</type><staff>1</staff>", 1), 1)
        cut = staffed.rfind("</note>") + len("</note>")
        staffed = staffed[:cut] + f"<backup><duration>{total}</duration></backup>" + "".join(tab) + staffed[cut:]
        return m.group(1) + staffed + "</measure>"

    return re.sub(r"(<measure[^>]*>)(.*?)</measure>", measure, text)


ABC_KEYS = {0: "C", 1: "G", 2: "D", 3: "A", 4: "E", -1: "F", -2: "Bb", -3: "Eb", -4: "Ab"}
LETTERS = "cdefgab"
SHARPS = "fcgdaeb"


def key_alters(fifths):
    alters = [0] * 7
    for i in range(abs(fifths)):
        alters[LETTERS.index(SHARPS[i] if fifths > 0 else SHARPS[6 - i])] = 1 if fifths > 0 else -1
    return alters


def truth_text(systems, staff=1, head=True, refused=None):
    """The bar fixtures' notes of one page, each line with its page (and
    with the staff given: its place in the system, from the top); the bars
    in `refused` ((system, bar) -> culprit) are to be refused."""
    ms.REFUSED["feature piece"] = refused or {}
    lines = ms.expected_lines("feature piece", systems).splitlines()
    out = ["# page system staff bar voice midi onset dur tie"] if head else []
    for line in lines:
        if line and not line.startswith("#"):
            f = line.split()
            out.append(" ".join(["1", f[0], str(staff)] + f[2:]))
    return "\n".join(out) + "\n"


def staves_truth(staves):
    return "".join(truth_text(ms.parse_piece(systems), k, k == 1) for k, (_, systems) in enumerate(staves, 1))


def parse_staff(systems, staff):
    """A staff's bars (`staff` its place, from 1, for the parsers that mind it)."""
    return ms.parse_piece(systems)


def staves_ly(name, kind, staves, parse=parse_staff, staff_names=()):
    """One LilyPond source of several staves: a piano staff or a group of
    instruments with their names (and each staff with its name in
    `staff_names`, for the staff changes that name it)."""
    opening, closing = "\\new Staff {\n", "\n}\n\\layout { }"
    texts = []
    for k, (label, systems) in enumerate(staves):
        text = ms.ly_source(name, parse(systems, k + 1))
        music = text[text.index(opening) + len(opening):text.index(closing)]
        named = f' \\with {{ instrumentName = "{label}" }}' if label and kind == "parts" else ""
        named = f' = "{staff_names[k]}"' + named if staff_names else named
        texts.append(f"\\new Staff{named} {{\n{music}\n}}")
    group = "PianoStaff" if kind == "piano" else "StaffGroup"
    text = ms.ly_source(name, ms.parse_piece(staves[0][1]))
    start, end = text.index(opening), text.index(closing) + 2
    paper = "\\paper { indent = 0 }" if kind == "piano" else "\\paper { indent = 15\\mm short-indent = 0 }"
    return (text[:start] + f"\\new {group} <<\n" + "\n".join(texts) + "\n>>" + text[end:]).replace(
        "\\paper { indent = 0 }", paper)


def on_staff(body, staff):
    """A staff's measure body marked as that staff's: its notes, skips
    (forward), voices and clefs; a note drawn on the other staff keeps the
    staff it names."""
    def note(m):
        n = re.sub(r"<voice>(\d+)</voice>", lambda v: f"<voice>{int(v.group(1)) + 4 * (staff - 1)}</voice>", m.group(0))
        if "<staff>" in n:
            return n
        for marker in ("<beam", "<notations>", "</note>", "</forward>"):
            at = n.find(marker)
            if at >= 0:
                return n[:at] + f"<staff>{staff}</staff>" + n[at:]
        return n
    body = re.sub(r"<note>.*?</note>|<forward>.*?</forward>", note, body)
    return body.replace("<clef>", f'<clef number="{staff}">')


def staves_xml(name, kind, staves, parse=parse_staff):
    """One MusicXML source of several staves: a piano's two staves in one
    part, or one part for each instrument."""
    texts = [ms.xml_source(name, parse(systems, k)) for k, (_, systems) in enumerate(staves, 1)]
    head = texts[0][:texts[0].index("<part-list>")]
    opening = '<part id="P1">\n'
    if kind == "parts":
        names = "".join(f'<score-part id="P{k}"><part-name>{label}</part-name></score-part>'
                        for k, (label, _) in enumerate(staves, 1))
        parts = "".join(f'<part id="P{k}">\n' + t[t.index(opening) + len(opening):t.index("</part>")] + "</part>\n"
                        for k, t in enumerate(texts, 1))
        return (head + '<part-list><part-group type="start" number="1"><group-symbol>bracket</group-symbol>'
                f'</part-group>{names}<part-group type="stop" number="1"/></part-list>\n' + parts +
                "</score-partwise>\n")
    first_staff = ms.parse_piece(staves[0][1])
    lengths = [bar.length for bars in first_staff for bar in bars]
    divisions = ms.divisions_of(first_staff)
    measures = []
    pairs = zip(*(re.findall(r"(<measure[^>]*>)(.*?)</measure>", t, re.S) for t in texts))
    for k, ((open_tag, upper), (_, lower)) in enumerate(pairs):
        upper = on_staff(upper, 1)
        if k == 0:
            upper = upper.replace('<clef number="1">', '<staves>2</staves><clef number="1">', 1)
        lower = re.sub(r"<print[^>]*/>|<barline.*?</barline>|<divisions>\d+</divisions>|<key>.*?</key>|<time.*?</time>",
                       "", on_staff(lower, 2))
        cut = max(upper.rfind("</note>") + len("</note>"), upper.rfind("</forward>") + len("</forward>"))
        backup = f"<backup><duration>{int(lengths[k] * 4 * divisions)}</duration></backup>"
        measures.append(open_tag + upper[:cut] + backup + lower + upper[cut:] + "</measure>")
    return (head + f'<part-list><score-part id="P1"><part-name>{staves[0][0]}</part-name></score-part></part-list>\n'
            '<part id="P1">\n' + "\n".join(measures) + "\n</part>\n</score-partwise>\n")


def staves_abc(name, kind, staves, parse=parse_staff):
    """One ABC source of several voices, each on its staff, system by system
    (a voice's notes moved to another staff by abcm2ps's staff changes)."""
    parsed = [parse(s, k) for k, (_, s) in enumerate(staves, 1)]
    lines = [abc_lines(p, k) for k, p in enumerate(parsed, 1)]
    numbers = " ".join(str(k) for k in range(1, len(staves) + 1))
    head = abc_head(name, parsed[0])
    head.insert(4, f"%%score {{{numbers}}}" if kind == "piano" else f"%%score [{numbers}]")
    for k, (label, _) in enumerate(staves, 1):
        clef = ABC_CLEFS[parsed[k - 1][0][0].clef or "G"]
        head.append(f"V:{k} clef={clef}" + (f' nm="{label}"' if label and kind == "parts" else ""))
    body = []
    for s in range(len(lines[0])):
        for k in range(len(staves)):
            body.append(f"[V:{k + 1}] " + lines[k][s])
    return "\n".join(head + body) + "\n"


def abc_value(d):
    u = d * 16
    if u == 1:
        return ""
    return str(u.numerator) if u.denominator == 1 else f"{u.numerator}/{u.denominator}"


# abcm2ps draws a note where its written pitch would be on the plain clef:
# under a clef sounding an octave lower, the source writes it an octave up.
ABC_CLEF_SHIFT = {"G8": 1, "F8": -1}


def abc_pitch(p, accidentals, shift=0):
    octave = p.octave + shift
    key = (p.letter, octave)
    acc = ""
    if p.quarter:
        # abcm2ps's microtones: a quarter tone as ^/ or _/, three quarters as ^3/2 or _3/2.
        acc = ("^" if p.quarter > 0 else "_") + ("3/2" if p.alter else "/")
        accidentals[key] = None
    elif accidentals.get(key, accidentals["key"][p.letter]) != p.alter:
        acc = {-2: "__", -1: "_", 0: "=", 1: "^", 2: "^^"}[p.alter]
        accidentals[key] = p.alter
    letter = ms.LETTERS[p.letter]
    if octave >= 5:
        return acc + letter + "'" * (octave - 5)
    return acc + letter.upper() + "," * (4 - octave)


ABC_CLEFS = {"F": "bass", "G": "treble", "A": "alto", "T": "tenor", "G8": "treble-8", "F8": "bass+8"}
ABC_MARKS = {"staccato": ".", "accent": "!>!", "tenuto": "!tenuto!", "fermata": "!fermata!", "trill": "!trill!",
             "mordent": "!mordent!", "turn": "!turn!", "arpeggio": "!arpeggio!", "p": "!p!", "f": "!f!", "mf": "!mf!",
             "cresc": "!<(!", "dim": "!>(!", "trem16": "!//!", "trem32": "!///!"}
ABC_MARKS.update({f"finger{d}": f"!{d}!" for d in range(1, 6)})


# How abcm2ps shows a tuplet written with its display (%%tuplets: when its
# bracket is drawn, and its number, none or the ratio; a bracket never drawn
# takes its number with it); it draws no number without its bracket over
# unbeamed notes, nor the ratio's note value.
ABC_TUPLET_STYLES = {"": "0 0 0", "u": "1 0 0", "r": "0 0 2", "b": "2 0 0"}


def abc_tuplet_count(t):
    """The notes abcm2ps counts in a tuplet: all under it, a nested tuplet's too."""
    return sum(1 for e in t.events if not e.grace)


def abc_voice(events, fifths, beat, clef, beams=True, drawn=None):
    """One voice of a bar; `clef` holds the clef in force, updated. Without
    `beams`, every note stands apart (a sung part's flags). A note may carry
    an `abc_prefix` of its own (a chord symbol, an ottava's ends), and one
    under an ottava line (`octave` 1) is written as it sounds, abcm2ps drawing
    it an octave lower, but for the note that starts the line, which abcm2ps
    draws as written: that one is written an octave lower. abcm2ps ends the
    line before the note that carries its end and draws that note an octave
    lower too: the end goes on the first note after the line (`ottava_after`),
    written an octave higher. The grace notes before a note are drawn as that
    note is, so they are written with its shift. With `drawn` (the voice's own staff and a
    list holding the staff it is drawn on, updated), a note drawn on another
    staff is moved there and back by abcm2ps's staff changes."""
    accidentals = {"key": key_alters(fifths)}
    out, graces, slash, prev_beamable, prev_beat, in_tuplet = [], [], False, False, None, False
    hairpin = None
    for i, e in enumerate(events):
        if e.grace:
            graces.append(e.pitches)
            slash = slash or e.slash
            continue
        ottava = (1 if getattr(e, "ottava_after", False) else 0) - (e.octave if getattr(e, "ottava_start", False) else 0)
        grace_text = []
        for pitches in graces:
            heads = [abc_pitch(p, accidentals, ABC_CLEF_SHIFT.get(clef[0], 0) + ottava) for p in pitches]
            grace_text.append(heads[0] if len(heads) == 1 else "[" + "".join(heads) + "]")
        value = abc_value(e.written())
        clef[0] = e.clef or clef[0]
        shift = ABC_CLEF_SHIFT.get(clef[0], 0) + ottava
        if e.courtesy:
            for p in e.pitches:
                accidentals[(p.letter, p.octave + shift)] = None
        if not e.pitches:
            text = ("x" if e.spacer else "z") + value
        elif len(e.pitches) == 1:
            text = abc_pitch(e.pitches[0], accidentals, shift) + value + ("-" if e.tie else "")
        else:
            text = "[" + "".join(abc_pitch(p, accidentals, shift) + ("-" if e.tie else "") for p in e.pitches) + "]" + value
        marks = ""
        for m in e.marks:
            if m == "end":
                marks += "!<)!" if hairpin == "cresc" else "!>)!"
            elif m in ABC_MARKS:
                marks += ABC_MARKS[m]
            if m in ("cresc", "dim"):
                hairpin = m
        text = ("(" if "(" in e.marks else "") + marks + text + (")" if ")" in e.marks else "")
        if graces:
            text = "{" + ("/" if slash else "") + "".join(grace_text) + "}" + text
            graces, slash = [], False
        start = e.tuplet and e.tuplet[2] == "start"
        if start:
            actual = e.tuplet[0]
            count = next(k for k in range(i, len(events)) if events[k].tuplet[2] == "stop") - i + 1
            text = (f"({actual}" if actual == 3 and count == 3 else f"({actual}:{ms.TUPLET_NORMAL[actual]}:{count}") + text
            in_tuplet = True
        opened = [t for t in e.tuplets if t.events[0] is e]
        text = "".join(f"({t.actual}:{t.normal}:{abc_tuplet_count(t)}" for t in opened) + text
        if opened and opened[0].depth == 1:
            text = f"[I:tuplets {ABC_TUPLET_STYLES[opened[0].style]}]" + text
        # Such a tuplet starts a beam of its own.
        own_beam = bool(opened and opened[0].depth == 1)
        start = start or own_beam
        in_tuplet = in_tuplet or bool(e.tuplets)
        if e.clef:
            text = f"[K:clef={ABC_CLEFS[e.clef]}]" + text
        text = getattr(e, "abc_prefix", "") + text
        if drawn and (e.staff or drawn[0]) != drawn[1][0]:
            step = (e.staff or drawn[0]) - drawn[1][0]
            text = f"[I:staff {step:+d}]" + text
            drawn[1][0] = e.staff or drawn[0]
        beamable = beams and bool(e.pitches) and e.written() < F(1, 4)
        this_beat = e.onset // beat
        joined = out and not e.clef and not own_beam and ((in_tuplet and not start) or
                                                          (beamable and prev_beamable and this_beat == prev_beat))
        out.append(text if joined else " " + text)
        if e.tuplet and e.tuplet[2] == "stop" or e.tuplets and e.tuplets[0].events[-1] is e:
            in_tuplet = False
        prev_beamable, prev_beat = beamable, this_beat
    return "".join(out).strip()


def abc_head(name, systems):
    first = systems[0][0]
    num, den, cut = first.time
    fifths = first.key if first.key is not None else 0
    return [f'% Feature piece "{name}", written by make_features.py.', "%%pagewidth 21cm", "%%pageheight 29.7cm",
            "X:1", f"M:{'C|' if cut else f'{num}/{den}'}", "L:1/16", f"K:{ABC_KEYS[fifths]}"]


def abc_source(name, systems):
    return "\n".join(abc_head(name, systems) + abc_lines(systems)) + "\n"


def abc_lines(systems, staff=None):
    """The music of each system, one line each (`staff` the place of the
    staff the music is written for, where its voices may move to others; an
    overlay voice of a bar starts on it)."""
    drawn = {}
    first = systems[0][0]
    num, den, cut = first.time
    fifths = first.key if first.key is not None else 0
    body = []
    meter = F(num, den)
    clef = ["G"]
    for s, bars in enumerate(systems):
        text = []
        for b, bar in enumerate(bars):
            marks = []
            if bar.time and not (s == 0 and b == 0):
                n, d, c = bar.time
                marks.append(f"[M:{'C|' if c else f'{n}/{d}'}]")
                meter = F(n, d)
            if bar.key is not None and not (s == 0 and b == 0):
                fifths = bar.key
                marks.append(f"[K:{ABC_KEYS[fifths]}]")
            if bar.clef:
                marks.append(f"[K:clef={ABC_CLEFS[bar.clef]}]")
                clef[0] = bar.clef
            compound = meter.denominator == 8 and meter.numerator % 3 == 0
            beat = F(3, 8) if compound else F(1, meter.denominator)
            if bar.rest_bars:
                music = f"Z{bar.rest_bars}"
            else:
                start = clef[0]
                music = " & ".join(abc_voice(v, fifths, beat, clef if k == 0 else [start],
                                             drawn=(staff, drawn.setdefault(k, [staff]) if k == 0 else [staff])
                                             if staff else None)
                                   for k, v in enumerate(bar.voices))
            last = s + 1 == len(systems) and b + 1 == len(bars)
            end = ":|" if bar.repeat_end else "|]" if last else "|"
            text.append(" ".join(marks + [music, end]))
        body.append(" ".join(text))
    return body


# Music at other sizes: a whole score on a small and on a large staff, a
# small staff above a normal one, notes and chords set smaller or larger
# inside a staff (they count in the bar, unlike cue notes), and texts at
# other sizes over and under the staff (a tempo, words, lyrics and chord
# symbols), which are no notes.
SIZED = [
    ["T4/4 K-1 c''4 d''8 e''8 f''4. g''8", "a''16 g''16 f''16 e''16 d''4 r4 <c'' e''>4", "bes'2 r8 a'8 g'8 fis'8"],
    ["g'4. a'16 b'16 c''4 r4", "<f' a' c''>2 e''8. d''16 c''4", "r2 c''2", "f'1"],
]
# The staff size each engraver is given: LilyPond's staff size in points
# (20 by default), MuseScore's staff height in millimetres (7 by default),
# abcm2ps's scale (0.75 by default).
STAFF_SIZES = {"staff_size_small": (14, 5, 0.5), "staff_size_large": (26, 9, 1.0)}
SIZED_STAVES = [
    ("Solo", [["T3/4 K1 d''4 g''8 a''8 b''4", "a''4. g''8 fis''4", "g''2 r4"],
              ["e''16 d''16 c''16 b'16 c''4 a'4", "<b' d''>2 fis''4", "g''2."]]),
    ("Violin", [["T3/4 K1 b'4 d''4 g''4", "e''2 d''4", "d''4 r8 b'8 g'4"],
                ["c''2 e''4", "a'16 b'16 c''16 d''16 c''4 a'4", "b'2."]]),
    ("Cello", [["T3/4 K1 CF g,4 b,4 d4", "c2 d4", "g,2 r4"],
               ["c2 a,4", "d2 d,4", "g,2."]]),
]
# The first and last staves' sizes, as LilyPond's magnification, MusicXML's
# percentage and abcm2ps's scale.
SIZED_STAFF_SCALES = {1: ("4/7", 57, 0.57), 3: ("4/5", 80, 0.8)}
# A staff at half size over a normal one, and one at three halves, with
# ties, chords and dotted notes.
SIZED_PAIR = [
    ("Solo", [["T4/4 K-2 r8 f''8 bes''4. a''16 g''16 fis''8 r8", "<d'' f''>4 es''8. d''16 c''4~ c''16 bes'16 a'8",
               "r2 r4 r16 g'16 a'16 b'16"],
              ["c''2~ c''4 e'''8 r8", "<c'' d'' f''>2. cis''4", "R1", "d''1"]]),
    ("Piano", [["T4/4 K-2 bes'4 d''4 f''4 bes''4", "a'2 g'4 f'4", "es'1"],
               ["f'2 a'2", "bes'4. c''8 d''4 fis'4", "g'1", "bes'1"]]),
]
PAIR_SCALES = {"staff_size_half": {1: ("1/2", 50, 0.5)}, "staff_size_wide": {1: ("3/2", 150, 1.4)}}
NOTE_SIZES = [
    ["T4/4 c''4 !tiny d''4 !small e''8 !small f''8 !large g''4", "!huge a''2 !tiny <c'' e''>4 !tiny r4",
     "!small b'8 !small a'8 !small g'8 !small f'8 !large e'4 !large <c' e'>4"],
    ["!tiny c''2. !huge e''4", "!large f''8. !large e''16 !tiny d''16 !tiny c''16 !tiny b'16 !tiny a'16 g'4 !huge r4",
     "!small <e' g' c''>1"],
]
TEXT_SIZED = [
    ["T3/4 c''4 d''4 e''4", "f''4 e''4 d''4", "e''2 c''4"],
    ["d''4 e''4 f''4", "g''4 f''4 d''4", "c''2."],
]
TEXT_LYRICS = "Sing we now of large and small and all the sizes we can see and hear".split()
TEXT_CHORDS = [("C", "c2.", "major", ""), ("G7", "g2.:7", "dominant", "7"), ("C", "c2.", "major", ""),
               ("F", "f2.", "major", ""), ("G", "g2.", "major", ""), ("C", "c2.", "major", "")]
# Words over or under a note (its number in the piece): text, above, size
# in LilyPond's steps and in points.
TEXT_WORDS = {0: ("dolce", True, 5, 20), 9: ("espr.", False, -2, 8), 12: ("poco rit.", True, 3, 16)}


def with_staff_size(name, systems, sizes):
    return sized_sources(ms.ly_source(name, systems), ms.xml_source(name, systems),
                         "\n".join(abc_head(name, systems) + abc_lines(systems)) + "\n", sizes)


def sized_sources(ly, xml, abc, sizes):
    """The sources with their staves set at another size: LilyPond's points,
    MusicXML's millimetres per staff height and abcm2ps's scale."""
    points, millimetres, scale = sizes
    ly = ly.replace("\\header", f"#(set-global-staff-size {points})\n\\header", 1)
    # The page stays A4 in tenths of the staff space the scaling gives.
    tenths = 40 / millimetres
    xml = xml.replace(
        "<defaults><page-layout><page-height>1190</page-height><page-width>842</page-width>",
        f"<defaults><scaling><millimeters>{millimetres}</millimeters><tenths>40</tenths></scaling><page-layout>"
        f"<page-height>{round(297 * tenths)}</page-height><page-width>{round(210 * tenths)}</page-width>", 1)
    lines = abc.split("\n")
    return ly, xml, "\n".join(lines[:3] + [f"%%scale {scale}"] + lines[3:])


def sized_staves_sources(name, staves, scales=SIZED_STAFF_SCALES):
    ly, xml, abc = staves_ly(name, "parts", staves), staves_xml(name, "parts", staves), staves_abc(name, "parts", staves)
    for k, (magnify, percent, scale) in scales.items():
        label = staves[k - 1][0]
        ly = ly.replace(f'\\with {{ instrumentName = "{label}" }}',
                        f'\\with {{ instrumentName = "{label}" \\magnifyStaff #{magnify} }}', 1)
        start = xml.index(f'<part id="P{k}">')
        clef_end = xml.index("</clef>", start) + len("</clef>")
        xml = xml[:clef_end] + f"<staff-details><staff-size>{percent}</staff-size></staff-details>" + xml[clef_end:]
        abc = re.sub(f"^(V:{k} .*)$", lambda m: m.group(1) + f"\n%%staffscale {scale}", abc, count=1, flags=re.M)
    return ly, xml, abc


LY_NOTE = re.compile(r"(?<![\\\w])(?:[a-g](?:is|es|s)*[',]*|<[^>]*>)\d+\.*~?")


def text_sized_ly(text):
    """The LilyPond source with a large tempo, words of other sizes on
    notes, lyrics and chord names."""
    marks = iter(sorted(TEXT_WORDS.items()))
    k, pending = 0, next(marks, None)

    def note(m):
        nonlocal k, pending
        out = m.group(0)
        if pending and pending[0] == k:
            word, above, steps, _ = pending[1]
            out += f'{"^" if above else "_"}\\markup \\fontsize #{steps} "{word}"'
            pending = next(marks, None)
        k += 1
        return out

    start = text.index("\\autoBeamOn") + len("\\autoBeamOn")
    end = text.index("\n}\n\\layout { }")
    music = LY_NOTE.sub(note, text[start:end])
    tempo = "\n  \\override Score.MetronomeMark.font-size = #4 \\tempo \"Andante\" 4 = 76"
    chords = " ".join(c[1] for c in TEXT_CHORDS)
    lyrics = " ".join(TEXT_LYRICS)
    return (text[:start].replace("\\score {\n\\new Staff {",
                                 "\\score {\n<<\n\\new ChordNames \\with { \\override ChordName.font-size = #3 } "
                                 f"\\chordmode {{ {chords} }}\n\\new Staff {{", 1) +
            tempo + music + "\n}\n\\addlyrics { \\override LyricText.font-size = #2 " + lyrics + " }\n>>" + text[end + 2:])


def text_sized_xml(text):
    """The MusicXML source with the same texts."""
    out, k, bar_start = [], 0, True
    for piece in re.split(r"(<note>.*?</note>|<measure[^>]*>)", text):
        if piece.startswith("<measure"):
            bar_start = True
        elif piece.startswith("<note>") and "<chord/>" not in piece:
            before = ""
            if k == 0:
                before += ('<direction placement="above"><direction-type><words font-size="18" font-weight="bold">'
                           'Andante</words></direction-type><direction-type><metronome font-size="14"><beat-unit>'
                           'quarter</beat-unit><per-minute>76</per-minute></metronome></direction-type>'
                           '<sound tempo="76"/></direction>')
            if k in TEXT_WORDS:
                word, above, _, points = TEXT_WORDS[k]
                before += (f'<direction placement="{"above" if above else "below"}"><direction-type>'
                           f'<words font-size="{points}">{word}</words></direction-type></direction>')
            if bar_start:
                symbol, _, kind, shown = TEXT_CHORDS[sum(1 for x in out if x.startswith("<measure")) - 1]
                kind_text = f' text="{shown}"' if shown else ""
                before += (f'<harmony><root><root-step font-size="17">{symbol[0]}</root-step></root>'
                           f'<kind{kind_text} font-size="17">{kind}</kind></harmony>')
                bar_start = False
            piece = before + piece.replace(
                "</note>", f'<lyric number="1"><syllabic>single</syllabic><text font-size="15">{TEXT_LYRICS[k]}</text>'
                           "</lyric></note>", 1)
            k += 1
        out.append(piece)
    return "".join(out)


def text_sized_abc(name, systems):
    """The ABC source with the same texts: abcm2ps gives each kind of text
    one font size."""
    notes = [e for bars in systems for bar in bars for e in bar.voices[0]]
    for k, (word, above, _, _) in TEXT_WORDS.items():
        notes[k].abc_prefix = f'"{"^" if above else "_"}{word}"'
    for (symbol, *_), bar in zip(TEXT_CHORDS, (bar for bars in systems for bar in bars)):
        first = bar.voices[0][0]
        first.abc_prefix = f'"{symbol}"' + getattr(first, "abc_prefix", "")
    head = abc_head(name, systems)
    head[3:3] = ["%%tempofont Times-Bold 20", "%%annotationfont Times-Italic 18", "%%gchordfont Helvetica 17",
                 "%%vocalfont Times-Roman 16"]
    head.insert(-1, 'Q:"Andante" 1/4=76')
    body, k = [], 0
    for line, bars in zip(abc_lines(systems), systems):
        count = sum(len(bar.voices[0]) for bar in bars)
        body += [line, "w: " + " ".join(TEXT_LYRICS[k:k + count])]
        k += count
    return "\n".join(head + body) + "\n"


def write_sized(out):
    for name, sizes in STAFF_SIZES.items():
        systems = ms.parse_piece(SIZED)
        for ext, text in zip(("ly", "musicxml", "abc"), with_staff_size(name, systems, sizes)):
            (out / f"{name}.{ext}").write_text(text)
        (out / f"{name}.truth").write_text(truth_text(systems))
    for ext, text in zip(("ly", "musicxml", "abc"), sized_staves_sources("staff_sizes", SIZED_STAVES)):
        (out / f"staff_sizes.{ext}").write_text(text)
    (out / "staff_sizes.truth").write_text(staves_truth(SIZED_STAVES))
    for name, scales in PAIR_SCALES.items():
        for ext, text in zip(("ly", "musicxml", "abc"), sized_staves_sources(name, SIZED_PAIR, scales)):
            (out / f"{name}.{ext}").write_text(text)
        (out / f"{name}.truth").write_text(staves_truth(SIZED_PAIR))
    systems = ms.parse_piece(NOTE_SIZES)
    (out / "note_sizes.ly").write_text(ms.ly_source("note_sizes", systems))
    (out / "note_sizes.musicxml").write_text(ms.xml_source("note_sizes", systems))
    # abcm2ps sets a voice's size as a whole: here the whole voice is small
    # on a staff of the normal size.
    (out / "note_sizes.abc").write_text(abc_source("note_sizes", systems).replace("\nK:C\n", "\nK:C\nV:1 scale=0.7\n", 1))
    (out / "note_sizes.truth").write_text(truth_text(systems))
    systems = ms.parse_piece(TEXT_SIZED)
    (out / "text_sizes.ly").write_text(text_sized_ly(ms.ly_source("text_sizes", systems)))
    (out / "text_sizes.musicxml").write_text(text_sized_xml(ms.xml_source("text_sizes", systems)))
    (out / "text_sizes.abc").write_text(text_sized_abc("text_sizes", systems))
    (out / "text_sizes.truth").write_text(truth_text(systems))


# Notation that real scores hold beyond the pieces above. Tuplets with
# tremolo strokes and strokes on beamed notes and chords; quarter-tone
# accidentals (a bar holding one is to be refused: no MIDI note holds it);
# values from the longa to the 1024th, dotted too; bar lines drawn inside a
# bar (dashed or plain), which leave the bar whole; meters shown as sums and
# as several meters together.
BEYOND = {
    "tuplet_tremolos": [
        ["T4/4 {3 !trem16 c''4 !trem16 d''4 !trem16 e''4 } !trem16 f''2",
         "{3 !trem32 c''8 !trem32 d''8 !trem32 e''8 } {3 !trem32 f''8 !trem32 e''8 !trem32 d''8 } c''2"],
        ["{5 !trem32 c''16 d''16 e''16 f''16 g''16 } a''4 {3 !trem16 <c'' e''>4 !trem16 <d'' f''>4 !trem16 <e'' g''>4 }",
         "c''1"],
    ],
    "tremolo_beams": [
        ["T4/4 !trem32 c''8 !trem32 d''8 !trem32 e''8 !trem32 f''8 !trem32 g''8 !trem32 a''8 g''4",
         "!trem32 <c'' e''>8 !trem32 <d'' f''>8 !trem32 <e'' g''>8 !trem32 <c'' e''>8 !trem16 <c'' e'' g''>2"],
        ["!trem16 <e' g' c''>1", "!trem32 c''16 !trem32 d''16 !trem32 e''16 !trem32 f''16 g''4 !trem16 <g' b' d''>2",
         "c''1"],
    ],
    "quarter_tones": [
        ["T4/4 c''4 cih''4 d''4 deh''4", "e''4 f''4 g''2", "fih''2 g''4 aeh''4"],
        ["a''4 g''4 f''4 e''4", "d''4 ceh''4 b'2", "c''1"],
    ],
    "long_values": [
        ["T4/1 d''\\longa", "e''\\breve. f''1", "T8/1 g''\\longa. a''\\breve"],
        ["T4/1 g''\\breve f''1. e''2", "c''\\longa"],
    ],
    "midbar_barlines": [
        ["T4/4 c''4 d''4 B! e''4 f''4", "g''2 B! a''4 g''4", "f''4 e''4 B| d''4 c''4"],
        ["T6/4 c''4 d''4 e''4 B! f''4 g''4 a''4", "g''2. B| e''2."],
    ],
    "meter_sums": [
        ["T5/8 c''8 d''8 e''8 f''8 g''8", "a''4. g''4", "T7/8 f''8 e''8 d''8 c''8 d''8 e''8 f''8"],
        ["e''4 d''4 c''4.", "T8/8 c''8 d''8 e''8 f''8 g''8 a''8 g''8 f''8", "e''4. d''4. c''4"],
    ],
    "meters_together": [
        ["T7/8 c''4 d''4 e''8 f''8 g''8", "a''4 g''4 f''4.", "e''2 d''4."],
        ["T5/4 c''4 d''4 e''4 f''4 g''4", "a''2. g''2", "c''2. c''2"],
    ],
    # Tuplets of uncommon ratios, most shown as ratios: 9 in the time of 8,
    # 6:4, 4:3, 5:3, 10:8, 11:8.
    "odd_ratios": [
        ["T4/4 {9:8r c''32 d''32 e''32 f''32 g''32 f''32 e''32 d''32 c''32 } {6:4r e''16 f''16 g''16 a''16 g''16 f''16 } e''2",
         "{4:3r c''8 d''8 e''8 f''8 } {5:3r g''8 f''8 e''8 d''8 c''8 } d''8 c''8"],
        ["{10:8r c''16 d''16 e''16 f''16 g''16 a''16 g''16 f''16 e''16 d''16 } c''2",
         "{11:8 c''32 d''32 e''32 f''32 g''32 a''32 g''32 f''32 e''32 d''32 c''32 } {3r e''4 d''4 c''4 } b'4", "c''1"],
    ],
    # Tuplets inside tuplets with their numbers shown as ratios.
    "nested_ratios": [
        ["T4/4 {3r c''8 {3r d''16 e''16 f''16 } g''8 } {5:4r a''8 {3 g''16 f''16 e''16 } d''8 c''8 b'8 } a'4",
         "{3r c''4 {3r d''8 e''8 f''8 } g''4 } {3 a''8 g''8 f''8 } e''4"],
        ["{5:4r c''16 {3r d''32 e''32 f''32 } g''16 a''16 b''16 } c'''4 r2", "c''1"],
    ],
    # Meters of sixteenths and other uncommon units and lengths.
    "odd_meter_units": [
        ["T3/16 c''16 d''16 e''16", "T5/16 f''16 g''16 a''16 g''16 f''16", "T7/16 e''8 d''8 c''8 d''16", "T1/4 e''4"],
        ["T9/16 c''8. d''8. e''8.", "T11/16 f''8 e''8 d''8 c''8 d''8 e''16", "T13/8 c''4 d''4 e''4 f''4 g''4 a''4 b''8",
         "T15/8 c''4. d''4. e''4. f''4. g''4."],
    ],
    # Tremolo strokes on chords of every value, one to three strokes, dotted
    # and with accidentals.
    "chord_tremolos": [
        ["T4/4 !trem8 <c'' e''>4 !trem16 <d'' f''>4 !trem32 <e'' g'' c'''>2", "!trem32 <fis' a' d''>2. !trem16 <g' b'>4",
         "!trem32 <c' e' g' c''>1"],
        ["!trem16 <bes' d''>4. !trem16 <a' c''>8 !trem32 <g' bes' es''>2", "!trem8 <c'' e''>2 !trem8 <d'' f''>2",
         "<c'' e'' g''>1"],
    ],
    # Bar lines inside bars of three and five beats: after a quarter, after
    # a triplet, through a tie, between chords and between beamed eighths.
    "midbar_more": [
        ["T3/4 c''4 B! d''8 e''8 f''4", "{3 g''8 a''8 g''8 } B| f''4 e''4", "d''4.~ B! d''8 c''4"],
        ["T5/4 <c'' e''>2 B| <d'' f''>4 B! <e'' g''>2", "c''8 d''8 B! e''8 f''8 g''2.", "c''1 r4"],
    ],
}
# Heads in parentheses and triangles, 15ma and 15mb lines beside 8va and
# values down to the 1024th (LilyPond and MuseScore 3 only). No engraver here
# sets a maxima: LilyPond leaves its head out, MuseScore 3 imports it as a
# quarter and abcm2ps refuses it.
BEYOND_NO_ABC = {
    "shortest_values": [
        ["T1/8 c''16 d''32 e''64 f''128 g''256 a''512 b''1024 b''1024",
         "c'''32. b''64 a''64. g''128 f''128. e''256 d''256. c''512 b'512. a'1024 g'256"],
        ["r16 c''128 r128 d''256 r256 e''512 r512 f''1024 r1024 g''32 a''512", "c''8"],
    ],
    "noteheads_more": [
        ["T4/4 H:paren c''4 d''4 H:paren e''4 f''4", "H:triangle g''4 H:triangle a''4 H:paren <c'' e''>2",
         "H:triangle c''2 H:paren g'2"],
        ["H:paren c''1", "H:triangle <c'' e''>2 H:triangle b'2", "c''1"],
    ],
    # 8va and 8vb lines beginning and ending inside bars, one running on
    # over the system's end.
    "ottavas_mid_bar": [
        ["T4/4 c'''4 e'''4 O+ g'''4 c''''4", "e''''4 O0 c'''4 g''4 e''4", "c''4 O- c4 e4 g4"],
        ["c'4 e4 O0 c''2", "O+ c''''2 e''''4 g''''4", "O0 c'''1"],
    ],
    # Heads of other shapes on chords and on beamed short notes.
    "noteheads_chords": [
        ["T4/4 H:diamond <c'' e''>2 H:diamond <d'' g''>2", "X c''8 X d''8 X e''8 X f''8 H:slash b'4 H:slash b'4",
         "H:triangle <e'' g''>4 H:triangle <f'' a''>4 X <g'' b''>2"],
        ["H:slash b'8 H:slash b'8 H:slash b'4 H:diamond e''2", "X a'16 X b'16 X c''16 X d''16 H:diamond e''4 H:triangle f''2",
         "H:diamond <c'' e'' g''>1"],
    ],
    # Triple dots, double-dotted short values, 128ths and a note tied
    # through several values inside its bar.
    "rhythm_extremes": [
        ["T4/4 c''4... d''32 e''2", "f''8.. g''32 a''16... b''128 c'''4 r4.", "c''2~ c''8.~ c''32 d''32 r4"],
        ["T3/8 c''128 d''128 e''128 f''128 g''128 a''128 b''128 c'''128 d''16 r8 e''16. f''32", "e''4 r16 f''16", "c''4."],
    ],
    "octaves_15": [
        ["T4/4 c'''4 e'''4 g'''4 c''''4", "O2 e''''4 g''''4 c'''''2", "g''''4 e''''4 c''''2 O0"],
        ["c'''1", "O-2 c4 e4 g4 c'4", "g4 e4 c2 O0", "O+ c''''2 O2 c'''''2 O0", "c''1"],
    ],
}
# Marks over chords: arpeggios, ornaments and articulations.
CHORD_MARKS = [
    ["T4/4 !arpeggio <c' e' g' c''>2 !arpeggio <d' f' a' d''>2",
     "!staccato <c'' e''>4 !accent <d'' f''>4 !tenuto <e'' g''>4 !fermata <f'' a''>4",
     "!trill <e'' g''>2 !mordent <d'' f''>4 !turn <c'' e''>4"],
    ["!staccato <e' g'>8 !staccato <f' a'>8 !staccato <g' b'>8 !staccato <a' c''>8 !accent <b' d''>2",
     "!arpeggio !fermata <c' e' g' c''>1"],
]
# The bars holding a quarter tone, to be refused: (system, bar) of each.
QUARTER_TONE_BARS = {(1, 1), (1, 3), (2, 2)}
# Meters shown as sums and as several meters together: the bar's meter as
# each engraver writes it.
METER_SUMS = {(5, 8): ("((3 2 8))", [("3+2", 8)], "3+2/8"), (7, 8): ("((2 2 3 8))", [("2+2+3", 8)], "2+2+3/8"),
              (8, 8): ("((3 3 2 8))", [("3+3+2", 8)], "3+3+2/8")}
METERS_TOGETHER = {(7, 8): ("((2 4) (3 8))", [(2, 4), (3, 8)], "2/4 3/8"),
                   (5, 4): ("((3 4) (2 4))", [(3, 4), (2, 4)], "3/4 2/4")}


def shown_meter_sources(ly, xml, abc, meters):
    """The sources with each bar's meter of `meters` shown as LilyPond's
    compound meter, MusicXML's beats and beat types and ABC's meter."""
    for (num, den), (scheme, pairs, abc_meter) in meters.items():
        ly = ly.replace(f"\\numericTimeSignature \\time {num}/{den}", f"\\compoundMeter #'{scheme}")
        xml = xml.replace(f"<beats>{num}</beats><beat-type>{den}</beat-type>",
                          "".join(f"<beats>{b}</beats><beat-type>{t}</beat-type>" for b, t in pairs))
        abc = re.sub(f"M:{num}/{den}\\b", f"M:{abc_meter}", abc)
    return ly, xml, abc


# Parts in two groups over two systems, each named in full at the first
# and by its abbreviation at the second.
GROUPED_PARTS = [
    ("Flute", "Fl.", [["T3/4 K1 d''4 g''4 b''4", "a''4. g''8 fis''4"], ["g''2 d''4", "g''2."]]),
    ("Oboe", "Ob.", [["T3/4 K1 b'2 d''4", "e''4 d''4 c''4"], ["b'2 b'4", "b'2."]]),
    ("Violin", "Vln.", [["T3/4 K1 g'4 b'4 d''4", "c''2 a'4"], ["d''4 b'4 g'4", "g'2."]]),
    ("Viola", "Vla.", [["T3/4 K1 CA b4 d'4 g'4", "e'2 d'4"], ["d'2 b4", "b2."]]),
    ("Cello", "Vc.", [["T3/4 K1 CF g,4 b,4 d4", "c2 d4"], ["g,2 g4", "g,2."]]),
]
GROUPS = [(1, 2), (3, 5)]


def grouped_parts_sources(name, parts=GROUPED_PARTS, groups=GROUPS):
    """The sources of parts named in full and by their abbreviations, in
    `groups` ((first, last) staff of each, from 1, one after the other and
    covering all) in place of one group around all."""
    staves = [(label, systems) for label, _, systems in parts]
    ly, xml, abc = staves_ly(name, "parts", staves), staves_xml(name, "parts", staves), staves_abc(name, "parts", staves)
    for label, short, _ in parts:
        ly = ly.replace(f'\\with {{ instrumentName = "{label}" }}',
                        f'\\with {{ instrumentName = "{label}" shortInstrumentName = "{short}" }}', 1)
        xml = xml.replace(f"<part-name>{label}</part-name>",
                          f"<part-name>{label}</part-name><part-abbreviation>{short}</part-abbreviation>", 1)
        abc = abc.replace(f'nm="{label}"', f'nm="{label}" snm="{short}"', 1)
    ly = ly.replace("\\new StaffGroup <<\n", "<<\n\\new StaffGroup <<\n", 1)
    cuts = [m.start() for m in re.finditer(r"\\new Staff \\with", ly)]
    for first, _ in reversed(groups[1:]):
        ly = ly[:cuts[first - 1]] + ">>\n\\new StaffGroup <<\n" + ly[cuts[first - 1]:]
    ly = ly.replace("\n>>\n\\layout", "\n>>\n>>\n\\layout", 1)
    xml = xml.replace('<part-group type="start" number="1"><group-symbol>bracket</group-symbol></part-group>', "", 1)
    xml = xml.replace('<part-group type="stop" number="1"/>', "", 1)
    group = '<part-group type="start" number="1"><group-symbol>bracket</group-symbol></part-group>'
    xml = xml.replace('<score-part id="P1">', group + '<score-part id="P1">', 1)
    for first, _ in groups[1:]:
        xml = xml.replace(f'<score-part id="P{first}">',
                          '<part-group type="stop" number="1"/>' + group + f'<score-part id="P{first}">', 1)
    xml = xml.replace("</part-list>", '<part-group type="stop" number="1"/></part-list>', 1)
    numbers = " ".join(str(k) for k in range(1, len(parts) + 1))
    bracketed = " ".join("[" + " ".join(str(k) for k in range(first, last + 1)) + "]" for first, last in groups)
    abc = abc.replace(f"%%score [{numbers}]", f"%%score {bracketed}", 1)
    return ly, xml, abc, staves_truth(staves)


# Two instruments in meters of the same length, each staff its own: 3/4
# over 6/8, then 3/8 over 6/16.
PER_STAFF_METERS = [
    ("Violin", [["T3/4 c''4 d''4 e''4", "f''2 e''4", "d''4 c''4 b'4"], ["T3/8 c''8 e''8 g''8", "d''8 c''8 b'8", "c''4."]]),
    ("Cello", [["T6/8 CF c8 d8 e8 f8 e8 d8", "c4. g,4.", "a,8 b,8 c8 g,4."],
               ["T6/16 c16 d16 e16 f16 e16 d16", "c8. g,8.", "c4."]]),
]


def per_staff_meter_sources(name):
    ly, xml, abc = (staves_ly(name, "parts", PER_STAFF_METERS), staves_xml(name, "parts", PER_STAFF_METERS),
                    staves_abc(name, "parts", PER_STAFF_METERS))
    ly = ly.replace("\\layout { \\context { \\Score \\autoLineBreaksOff } }",
                    "\\layout { \\context { \\Score \\autoLineBreaksOff \\remove \"Timing_translator\" } "
                    "\\context { \\Staff \\consists \"Timing_translator\" } }", 1)
    abc = abc.replace("[V:2] ", "[V:2] [M:6/8] ", 1)
    return ly, xml, abc, staves_truth(PER_STAFF_METERS)


# A guitar part with its chord names above and its tablature beneath.
TAB_CHORD_NAMES = [("c1", "C", "major", ""), ("g1:7", "G", "dominant", "7"), ("a1:m", "A", "minor", "m"),
                   ("f1", "F", "major", ""), ("g1", "G", "major", ""), ("c1", "C", "major", "")]


def chord_names_ly(text, chords=TAB_CHORD_NAMES):
    names = " ".join(c[0] for c in chords)
    return text.replace("\\new StaffGroup <<\n", f"<<\n\\new ChordNames \\chordmode {{ {names} }}\n\\new StaffGroup <<\n",
                        1).replace("\n>>\n\\layout", "\n>>\n>>\n\\layout", 1)


def chord_names_xml(text, chords=TAB_CHORD_NAMES):
    """The MusicXML source with a chord name before the first note of each
    measure, or (a chord's fifth item) before that note of the measure's
    staff, counted from 0 without the notes of a chord after its first; a
    root or bass written with its accidental ("F#") is altered."""
    by_measure = [[]]
    for c in chords:
        at = c[4] if len(c) > 4 else 0
        if by_measure[-1] and at <= by_measure[-1][-1][4]:
            by_measure.append([])
        by_measure[-1].append((*c[:4], at, c[5] if len(c) > 5 else None))
    measures = iter(by_measure)

    def step(tag, name):
        alter = {"#": 1, "b": -1}.get(name[1:], 0)
        return f"<{tag}-step>{name[0]}</{tag}-step>" + (f"<{tag}-alter>{alter}</{tag}-alter>" if alter else "")

    def measure(m):
        body = m.group(2)
        starts = [n.start() for n in re.finditer(r"<note>(?!<chord/>)", body)]
        for _, root, kind, shown, at, bass in reversed(next(measures)):
            shown = f' text="{shown}"' if shown else ""
            bass = f"<bass>{step('bass', bass)}</bass>" if bass else ""
            harmony = f"<harmony><root>{step('root', root)}</root><kind{shown}>{kind}</kind>{bass}</harmony>"
            body = body[:starts[at]] + harmony + body[starts[at]:]
        return m.group(1) + body + "</measure>"

    return re.sub(r"(<measure[^>]*>)(.*?)</measure>", measure, text, flags=re.S)


# MuseScore 3 imports several meters together as the last of them alone and
# a 15ma line as an 8va line over notes drawn two octaves off: no MusicXML
# for those.
# Nor nested tuplets, which it imports as tuplets side by side.
BEYOND_NO_MUSESCORE = {"meters_together", "octaves_15", "nested_ratios"}


def write_beyond(out):
    for name, piece in (BEYOND | BEYOND_NO_ABC).items():
        systems = ms.parse_piece(piece)
        ly, xml = ms.ly_source(name, systems), ms.xml_source(name, systems)
        abc = abc_source(name, systems) if name in BEYOND else None
        if name in ("meter_sums", "meters_together"):
            ly, xml, abc = shown_meter_sources(ly, xml, abc, METER_SUMS if name == "meter_sums" else METERS_TOGETHER)
        refused = {(s, b): "UnknownGlyph" for s, b in QUARTER_TONE_BARS} if name == "quarter_tones" else {}
        (out / f"{name}.ly").write_text(ly)
        if name not in BEYOND_NO_MUSESCORE:
            (out / f"{name}.musicxml").write_text(xml)
        if abc:
            (out / f"{name}.abc").write_text(abc)
        (out / f"{name}.truth").write_text(truth_text(systems, refused=refused))
    systems = ms.parse_piece(CHORD_MARKS)
    (out / "chord_marks.ly").write_text(ms.ly_source("chord_marks", systems))
    (out / "chord_marks.musicxml").write_text(ms.xml_source("chord_marks", systems))
    (out / "chord_marks.abc").write_text(abc_source("chord_marks", systems))
    (out / "chord_marks.truth").write_text(truth_text(systems))
    for name, sources in (("grouped_parts", grouped_parts_sources), ("per_staff_meters", per_staff_meter_sources)):
        ly, xml, abc, truth = sources(name)
        for ext, text in (("ly", ly), ("musicxml", xml), ("abc", abc), ("truth", truth)):
            (out / f"{name}.{ext}").write_text(text)
    systems = ms.parse_piece(TABLATURE)
    name = "tablature_chord_names"
    (out / f"{name}.ly").write_text(chord_names_ly(tablature_ly(ms.ly_source(name, systems))))
    (out / f"{name}.musicxml").write_text(chord_names_xml(tablature_xml(ms.xml_source(name, systems))))
    (out / f"{name}.truth").write_text(truth_text(systems))


# A piano's chords sounding on both staves at once under one arpeggio
# across them, chords and beamed notes moved to the other staff inside a
# bar, and an arpeggio on a chord moved there.
SPLIT_CHORDS = [
    ("Piano", [["T4/4 !arpeggio <e' g' c''>2 !arpeggio <f' a' d''>2",
                "c''8 e''8 S2 <g c'>8 e8 S1 <c'' e''>4 g''4",
                "!arpeggio <g' b' d'' g''>2 S2 !arpeggio <b d' f'>4 S1 <d'' f''>4"],
               ["e''8 d''8 c''8 S2 g8 <e g>4 S1 c''4", "!arpeggio <e' g' c''>2 S2 !arpeggio <g c' e'>2",
                "!arpeggio <e' g' c'' e''>1"]]),
    (None, [["T4/4 CF !arpeggio <c e g>2 !arpeggio <d f a>2", "c4 s4 g,2", "!arpeggio <g, b, d>2 s4 g,4"],
            ["c4 s2 e4", "c2 s2", "!arpeggio <c, g, c>1"]]),
]
# A piano's notes moving between its staves in 3/4: eighths and chords
# beamed across, a triplet beamed from the upper staff into the lower one
# beside a triplet of the upper staff alone, sixteenths moved down beside
# the lower staff's quarters, a run of eighths moved up.
STAFF_CHANGES_AROUND = [
    ("Piano", [["T3/4 e''8 S2 <g b>8 S1 d''8 S2 g8 S1 <b' d''>4",
                "{3 c''8 S2 g8 e8 } S1 {3 c''8 e''8 g''8 } c'''4",
                "c''16 S2 g16 e16 c16 S1 e''4 S2 <c e g>4"],
               ["g''8 f''8 S2 <b d'>4 S1 e''8 d''8", "S2 c'8 b8 a8 g8 S1 c''4", "<e'' g'' c'''>2."]]),
    (None, [["T3/4 CF g,2.", "c4 s4 c4", "c,4 g,4 s4"], ["g,4 s4 g,4", "s2 e4", "<c, c>2."]]),
]
# Nine parts in three groups over two systems, each named in full at the
# first and by its abbreviation at the second.
NAMED_ENSEMBLE = [
    ("Flute", "Fl.", [["T3/4 K-1 c'''4 a''4 f''4", "g''2 a''4"], ["bes''4 a''4 g''4", "a''2."]]),
    ("Oboe", "Ob.", [["T3/4 K-1 a''2 c'''4", "bes''2 f''4"], ["g''2 e''4", "f''2."]]),
    ("Clarinet", "Cl.", [["T3/4 K-1 f''4 c''4 a'4", "d''2 c''4"], ["d''4 f''4 bes'4", "c''2."]]),
    ("Horn", "Hn.", [["T3/4 K-1 f'2.", "f'2 c'4"], ["d'2 e'4", "f'2."]]),
    ("Trumpet", "Tpt.", [["T3/4 K-1 c''2 c''4", "d''2 c''4"], ["bes'2 c''4", "c''2."]]),
    ("Violin I", "Vln. I", [["T3/4 K-1 f''8 g''8 a''8 bes''8 c'''4", "d'''4 c'''8 bes''8 a''4"],
                            ["g''8 a''8 bes''4 e''4", "f''2."]]),
    ("Violin II", "Vln. II", [["T3/4 K-1 c''4 f''4 a''4", "bes''4 f''4 f''4"], ["d''4 g''4 c''4", "a'2."]]),
    ("Viola", "Vla.", [["T3/4 K-1 CA a4 c'4 f'4", "f'4 d'4 c'4"], ["bes4 d'4 g4", "c'2."]]),
    ("Cello", "Vc.", [["T3/4 K-1 CF f4 a4 c'4", "bes4 bes,4 f4"], ["g4 bes,4 c4", "f,2."]]),
]
ENSEMBLE_GROUPS = [(1, 3), (4, 5), (6, 9)]
# Marks over chords in a key: arpeggios before chords with accidentals and
# over beamed chords, two marks on one chord, ornaments on chords with
# accidentals and marks on chords holding seconds.
CHORD_MARKS_KEY = [
    ["T4/4 K2 !arpeggio <d' fis' a' d''>4 !arpeggio <e' g' bes' cis''>4 !arpeggio <fis' a' d''>8 !arpeggio <g' b' e''>8 "
     "!arpeggio <a' cis'' e''>4",
     "!staccato !accent <d'' e''>4 !tenuto !accent <cis'' d''>4 !staccato <b' cis'' d''>8 !staccato <a' b'>8 "
     "!accent <fis' gis' a'>4",
     "!trill <fis'' a''>4 !mordent <e'' g''>4 !turn <d'' fis''>4 !trill <cis'' eis''>4"],
    ["!arpeggio !accent <b d' g' b'>2 !turn !staccato <cis'' e''>4 !mordent !tenuto <d'' f''>4",
     "!staccato <a' c'' e''>8 !staccato <b' d'' f''>8 !accent <c'' es'' g''>4 !fermata <d'' fis'' a''>2",
     "!arpeggio !fermata <d' a' d'' fis''>1"],
]
# A guitar part whose chord names change inside bars, some with altered
# roots and basses, over its tablature: the LilyPond chord, the root, the
# kind, the text shown, the note of the bar it stands over and the bass.
TAB_CHORD_CHANGES_MUSIC = [
    ["T4/4 e'4 g'4 a'4 b'4", "<e' g' c''>2 <d' fis' a'>2", "b4 d'4 g'4 fis'4"],
    ["e'8 fis'8 g'8 a'8 b'4 e'4", "<c' e' a'>2 <d' fis' b'>2", "<e g b e'>1"],
]
TAB_CHORD_CHANGES = [
    ("e2:m", "E", "minor", "m", 0), ("c2", "C", "major", "", 2),
    ("c2", "C", "major", "", 0), ("d2/fis", "D", "major", "", 1, "F#"),
    ("g4", "G", "major", "", 0), ("b4:m7", "B", "minor-seventh", "m7", 1), ("e4:m", "E", "minor", "m", 2),
    ("fis4:m7.5-", "F#", "half-diminished", "m7b5", 3),
    ("e2:m", "E", "minor", "m", 0), ("g2", "G", "major", "", 4),
    ("a2:m", "A", "minor", "m", 0), ("b2:7", "B", "dominant", "7", 1),
    ("e1:m", "E", "minor", "m", 0),
]
# Quarter tones beside three-quarter tones, in chords, cancelled by a
# natural inside their bar and under a key; each bar holding one is to be
# refused, the bars around them read.
QUARTER_TONES_MORE = [
    ["T4/4 K1 g'4 a'4 cisih''4 b'4", "d''4 e''4 fis''2", "<g' beh'>2 <a' c''>2"],
    ["deseh''4 d''4 e''4 fih''4", "g''2 fis''2", "g''4 fisih''4 f''4 fis''4", "g''1"],
]


def quarter_tone_bars(systems):
    """The (system, bar) of each bar holding a quarter tone, both from 1."""
    return {(s, b): "UnknownGlyph" for s, bars in enumerate(systems, 1) for b, bar in enumerate(bars, 1)
            if any(p.quarter for voice in bar.voices for e in voice for p in e.pitches)}


# A piano among seven parts in three groups over two systems, named in full
# at the first and by the abbreviations at the second, its two staves
# braced within the score's brackets.
PIANO_AMONG_PARTS = [
    ("Flute", "Fl.", [["T4/4 K2 a''4 fis''4 d''4 fis''4", "e''2 a''2"], ["b''4 a''4 g''4 fis''4", "e''1"]]),
    ("Oboe", "Ob.", [["T4/4 K2 fis''2 a''2", "cis''2 e''2"], ["d''2 d''2", "cis''1"]]),
    ("Piano", "Pno.", [["T4/4 K2 d''8 e''8 fis''8 g''8 a''4 d'''4", "<cis'' e'' a''>2 <a' cis'' e''>2"],
                       ["<b' d'' g''>2 <a' d'' fis''>2", "<a' cis'' e''>1"]]),
    (None, None, [["T4/4 K2 CF d4 a,4 d4 fis4", "a,2 a2"], ["g,2 d2", "a,1"]]),
    ("Violin", "Vln.", [["T4/4 K2 d''4 d''8 e''8 fis''4 a''4", "a''4 g''4 e''2"], ["g''2 fis''4 d''4", "e''1"]]),
    ("Viola", "Vla.", [["T4/4 K2 CA fis'4 a'4 a'4 d'4", "e'2 cis'2"], ["d'2 d'2", "a1"]]),
    ("Cello", "Vc.", [["T4/4 K2 CF d2 d2", "a,2 a,2"], ["g,2 d2", "a,1"]]),
]
PIANO_GROUPS = [(1, 2), (3, 4), (5, 7)]


def piano_among_parts_sources(name):
    """The grouped parts' sources with the piano's staff and the staff
    under it (the part without a name) as one part of two braced staves."""
    parts = [(label or "", short or "", systems) for label, short, systems in PIANO_AMONG_PARTS]
    at = next(k for k, (label, _, _) in enumerate(parts) if label == "Piano")
    lower = parts.pop(at + 1)
    groups = [(first if first <= at + 1 else first - 1, last if last <= at else last - 1) for first, last in PIANO_GROUPS]
    groups = [g for g in groups if g[0] <= g[1]]
    ly, xml, abc, _ = grouped_parts_sources(name, parts, groups)
    piano = [(parts[at][0], parts[at][2]), (None, lower[2])]
    piano_ly = staves_ly(name, "piano", piano)
    inner = piano_ly[piano_ly.index("\\new PianoStaff <<\n"):piano_ly.index("\n>>", piano_ly.index("\\new PianoStaff"))]
    named = '\\with { instrumentName = "Piano" shortInstrumentName = "Pno." }'
    start = ly.index(f"\\new Staff {named}")
    end = ly.index("\n}", start) + 2
    ly = ly[:start] + inner.replace("\\new PianoStaff <<", f"\\new PianoStaff {named} <<", 1) + "\n>>" + ly[end:]
    piano_xml = staves_xml(name, "piano", piano)
    body = piano_xml[piano_xml.index('<part id="P1">\n') + len('<part id="P1">\n'):piano_xml.index("</part>")]
    opening = f'<part id="P{at + 1}">\n'
    start = xml.index(opening) + len(opening)
    xml = xml[:start] + body + xml[xml.index("</part>", start):]
    voice = len(parts) + 1
    lines = abc.rstrip("\n").split("\n")
    lower_lines = abc_lines(ms.parse_piece(lower[2]), voice)
    head = [line for line in lines if not line.startswith("[V:")]
    body_lines = [line for line in lines if line.startswith("[V:")]
    head.append(f"V:{voice} clef=bass")
    out, system = [], 0
    for line in body_lines:
        out.append(line)
        if line.startswith(f"[V:{at + 1}] "):
            out.append(f"[V:{voice}] " + lower_lines[system])
            system += 1
    abc = "\n".join(head + out) + "\n"
    abc = re.sub(r"%%score (.*)", lambda m: "%%score " + m.group(1).replace(f" {at + 1}]", f" {{{at + 1} {voice}}}]")
                 .replace(f"[{at + 1}]", f"{{{at + 1} {voice}}}"), abc, count=1)
    staves = [(label, systems) for label, _, systems in PIANO_AMONG_PARTS]
    return ly, xml, abc, staves_truth(staves)


def write_beyond_staves(out):
    name = "split_chords"
    ly = staves_ly(name, "piano", SPLIT_CHORDS, parse_crossing_staff, CROSS_STAFF_NAMES)
    ly = ly.replace("\\new PianoStaff <<", "\\new PianoStaff \\with { connectArpeggios = ##t } <<", 1)
    (out / f"{name}.ly").write_text(ly)
    (out / f"{name}.musicxml").write_text(staves_xml(name, "piano", SPLIT_CHORDS, parse_crossing_staff))
    (out / f"{name}.abc").write_text(staves_abc(name, "piano", SPLIT_CHORDS, parse_crossing_staff))
    (out / f"{name}.truth").write_text(crossing_truth(SPLIT_CHORDS))
    name = "staff_changes_around"
    (out / f"{name}.ly").write_text(staves_ly(name, "piano", STAFF_CHANGES_AROUND, parse_crossing_staff,
                                              CROSS_STAFF_NAMES))
    (out / f"{name}.musicxml").write_text(staves_xml(name, "piano", STAFF_CHANGES_AROUND, parse_crossing_staff))
    (out / f"{name}.abc").write_text(staves_abc(name, "piano", STAFF_CHANGES_AROUND, parse_crossing_staff))
    (out / f"{name}.truth").write_text(crossing_truth(STAFF_CHANGES_AROUND))
    for name, sources in (("piano_among_parts", piano_among_parts_sources),
                          ("named_ensemble", lambda n: grouped_parts_sources(n, NAMED_ENSEMBLE, ENSEMBLE_GROUPS))):
        ly, xml, abc, truth = sources(name)
        # Small staves on an A4 page, for the two systems to fit on it.
        ly = ly.replace('#(set-default-paper-size "a5")', '#(set-default-paper-size "a4")', 1)
        for ext, text in zip(("ly", "musicxml", "abc", "truth"),
                             (*sized_sources(ly, xml, abc, STAFF_SIZES["staff_size_small"]), truth)):
            (out / f"{name}.{ext}").write_text(text)
    name = "chord_marks_key"
    systems = ms.parse_piece(CHORD_MARKS_KEY)
    (out / f"{name}.ly").write_text(ms.ly_source(name, systems))
    (out / f"{name}.musicxml").write_text(ms.xml_source(name, systems))
    (out / f"{name}.abc").write_text(abc_source(name, systems))
    (out / f"{name}.truth").write_text(truth_text(systems))
    name = "tablature_chord_changes"
    systems = ms.parse_piece(TAB_CHORD_CHANGES_MUSIC)
    (out / f"{name}.ly").write_text(chord_names_ly(tablature_ly(ms.ly_source(name, systems)), TAB_CHORD_CHANGES))
    (out / f"{name}.musicxml").write_text(
        chord_names_xml(tablature_xml(ms.xml_source(name, systems)), TAB_CHORD_CHANGES))
    (out / f"{name}.truth").write_text(truth_text(systems))
    name = "quarter_tones_more"
    systems = ms.parse_piece(QUARTER_TONES_MORE)
    (out / f"{name}.ly").write_text(ms.ly_source(name, systems))
    (out / f"{name}.musicxml").write_text(ms.xml_source(name, systems))
    (out / f"{name}.abc").write_text(abc_source(name, systems))
    (out / f"{name}.truth").write_text(truth_text(systems, refused=quarter_tone_bars(systems)))


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent / "features")
    beyond = Path(sys.argv[2] if len(sys.argv) > 2 else out.parent / "beyond")
    out.mkdir(parents=True, exist_ok=True)
    beyond.mkdir(parents=True, exist_ok=True)
    for name, piece in (PIECES | NO_ABC | MARKS | TUPLETS | TUPLETS_NO_ABC).items():
        systems = ms.parse_piece(piece)
        (out / f"{name}.ly").write_text(ms.ly_source(name, systems))
        if name not in NO_MUSESCORE:
            (out / f"{name}.musicxml").write_text(ms.xml_source(name, systems))
        if name not in NO_ABC and name not in TUPLETS_NO_ABC:
            (out / f"{name}.abc").write_text(abc_source(name, systems))
        (out / f"{name}.truth").write_text(truth_text(systems))
    for name, (kind, staves) in STAVES.items():
        (out / f"{name}.ly").write_text(staves_ly(name, kind, staves))
        (out / f"{name}.musicxml").write_text(staves_xml(name, kind, staves))
        (out / f"{name}.abc").write_text(staves_abc(name, kind, staves))
        (out / f"{name}.truth").write_text(staves_truth(staves))
    for name, staves in CROSS_STAFF.items():
        (out / f"{name}.ly").write_text(staves_ly(name, "piano", staves, parse_crossing_staff, CROSS_STAFF_NAMES))
        (out / f"{name}.musicxml").write_text(staves_xml(name, "piano", staves, parse_crossing_staff))
        if name not in CROSS_STAFF_NO_ABC:
            (out / f"{name}.abc").write_text(staves_abc(name, "piano", staves, parse_crossing_staff))
        (out / f"{name}.truth").write_text(crossing_truth(staves))
    for name, piece, figures in (("figured_bass", FIGURED_BASS, FIGURES),
                                 ("figured_bass_accidentals", FIGURED_BASS_ACCIDENTALS, FIGURES_ACCIDENTALS)):
        systems = ms.parse_piece(piece)
        (out / f"{name}.ly").write_text(figured_ly(ms.ly_source(name, systems), systems, figures))
        (out / f"{name}.musicxml").write_text(figured_xml(ms.xml_source(name, systems), figures))
        (out / f"{name}.truth").write_text(truth_text(systems))
    for name, piece in (("tablature", TABLATURE), ("tablature_chords", TABLATURE_CHORDS)):
        systems = ms.parse_piece(piece)
        (out / f"{name}.ly").write_text(tablature_ly(ms.ly_source(name, systems)))
        (out / f"{name}.musicxml").write_text(tablature_xml(ms.xml_source(name, systems)))
        (out / f"{name}.truth").write_text(truth_text(systems))
    for name, piece in (("percussion", PERCUSSION), ("drum_heads", DRUM_HEADS), ("drum_mixed_heads", DRUM_MIXED)):
        (out / f"{name}.ly").write_text(percussion_ly(name, piece))
        (out / f"{name}.musicxml").write_text(percussion_xml(name, piece))
        (out / f"{name}.truth").write_text(percussion_truth(piece))
    write_sized(out)
    write_beyond(beyond)
    write_beyond_staves(beyond)


if __name__ == "__main__":
    main()
