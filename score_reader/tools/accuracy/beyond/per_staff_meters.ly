\version "2.24.0"
% Bar fixture "per_staff_meters", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 15\mm short-indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \remove "Timing_translator" } \context { \Staff \consists "Timing_translator" } }
\score {
\new StaffGroup <<
\new Staff \with { instrumentName = "Violin" } {
  \autoBeamOn
  \numericTimeSignature \time 3/4 c''4 d''4 e''4 |
  f''2 e''4 |
  d''4 c''4 b'4 |
  \break
  \numericTimeSignature \time 3/8 c''8 e''8 g''8 |
  d''8 c''8 b'8 |
  c''4. |
  \bar "|."
}
\new Staff \with { instrumentName = "Cello" } {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 6/8 c8 d8 e8 f8 e8 d8 |
  c4. g,4. |
  a,8 b,8 c8 g,4. |
  \break
  \numericTimeSignature \time 6/16 c16 d16 e16 f16 e16 d16 |
  c8. g,8. |
  c4. |
  \bar "|."
}
>>
\layout { }
\midi { }
}
