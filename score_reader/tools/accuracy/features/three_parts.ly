\version "2.24.0"
% Bar fixture "three_parts", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 15\mm short-indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new StaffGroup <<
\new Staff \with { instrumentName = "Flute" } {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key g \major d''4 g''4 b''4 |
  a''4. g''8 fis''4 |
  g''2 d''4 |
  \break
  e''4 c''4 a'4 |
  d''2 fis''4 |
  g''2. |
  \bar "|."
}
\new Staff \with { instrumentName = "Viola" } {
  \autoBeamOn
  \clef alto \numericTimeSignature \time 3/4 \key g \major b4 d'4 g'4 |
  e'2 d'4 |
  d'2 b4 |
  \break
  c'2 e'4 |
  a4 c'4 d'4 |
  b2. |
  \bar "|."
}
\new Staff \with { instrumentName = "Cello" } {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 3/4 \key g \major r2. |
  r2. |
  g,4 b,4 d4 |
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
