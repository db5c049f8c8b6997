\version "2.24.0"
% Bar fixture "staff_sizes", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 15\mm short-indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new StaffGroup <<
\new Staff \with { instrumentName = "Solo" \magnifyStaff #4/7 } {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key g \major d''4 g''8 a''8 b''4 |
  a''4. g''8 fis''4 |
  g''2 r4 |
  \break
  e''16 d''16 c''16 b'16 c''4 a'4 |
  <b' d''>2 fis''4 |
  g''2. |
  \bar "|."
}
\new Staff \with { instrumentName = "Violin" } {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key g \major b'4 d''4 g''4 |
  e''2 d''4 |
  d''4 r8 b'8 g'4 |
  \break
  c''2 e''4 |
  a'16 b'16 c''16 d''16 c''4 a'4 |
  b'2. |
  \bar "|."
}
\new Staff \with { instrumentName = "Cello" \magnifyStaff #4/5 } {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 3/4 \key g \major g,4 b,4 d4 |
  c2 d4 |
  g,2 r4 |
  \break
  c2 a,4 |
  d2 d,4 |
  g,2. |
  \bar "|."
}
>>
\layout { }
\midi { }
}
