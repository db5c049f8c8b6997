\version "2.24.0"
% Bar fixture "many_parts", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 15\mm short-indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new StaffGroup <<
\new Staff \with { instrumentName = "Flute" } {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key f \major c'''4 a''4 f''4 a''4 |
  bes''2 a''4 g''4 |
  a''2 c'''2 |
  d'''4 c'''4 bes''4 a''4 |
  g''2. e''4 |
  f''1 |
  \bar "|."
}
\new Staff \with { instrumentName = "Oboe" } {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key f \major a''2 f''2 |
  d''2 f''4 e''4 |
  f''2 a''2 |
  bes''2 f''2 |
  e''2 c''2 |
  c''1 |
  \bar "|."
}
\new Staff \with { instrumentName = "Clarinet" } {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key f \major f''4 c''4 a'4 c''4 |
  f''2 c''2 |
  c''2 f''2 |
  f''2 d''2 |
  c''2 bes'2 |
  a'1 |
  \bar "|."
}
\new Staff \with { instrumentName = "Bassoon" } {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 4/4 \key f \major f2 f,2 |
  bes,2 c2 |
  f,2 f2 |
  bes,2 d2 |
  c2 c,2 |
  f,1 |
  \bar "|."
}
\new Staff \with { instrumentName = "Violin I" } {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key f \major c''8 d''8 e''8 f''8 g''4 a''4 |
  bes''4 a''8 g''8 f''4 e''4 |
  f''4 r4 a''4 r4 |
  d''4 f''4 bes''4 d'''4 |
  c'''4 bes''8 a''8 g''4 e''4 |
  f''1 |
  \bar "|."
}
\new Staff \with { instrumentName = "Violin II" } {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key f \major a'4 c''4 c''4 f''4 |
  f''4 f''4 d''4 c''4 |
  c''4 r4 f''4 r4 |
  bes'4 d''4 f''4 bes''4 |
  g''4 e''4 e''4 c''4 |
  a'1 |
  \bar "|."
}
\new Staff \with { instrumentName = "Viola" } {
  \autoBeamOn
  \clef alto \numericTimeSignature \time 4/4 \key f \major f'4 a'4 f'4 c'4 |
  d'4 bes4 bes4 g4 |
  a4 r4 c'4 r4 |
  f'2 f'2 |
  e'4 g'4 c'4 bes4 |
  c'1 |
  \bar "|."
}
\new Staff \with { instrumentName = "Cello" } {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 4/4 \key f \major f4 c4 a,4 f,4 |
  bes,4 d4 c4 c,4 |
  f,4 r4 f4 r4 |
  bes,4 d4 bes,4 g,4 |
  c4 e4 c4 c,4 |
  f,1 |
  \bar "|."
}
>>
\layout { }
\midi { }
}
