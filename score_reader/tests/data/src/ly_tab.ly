\version "2.24.0"
\header { title = "Tab" tagline = ##f }
\paper { #(set-paper-size "a5") }
% Open strings, chords, a rest and a fret above 9 (e'' on the first string).
music = { \time 4/4 e,8 a, d g b e' <e, b, e>4 | c4 <g, d g>4 e'4 e''4 | a,4 r4 <a, e a>2 \bar "|." }
\score { << \new Staff { \clef "treble_8" \music } \new TabStaff { \music } >> }
