\version "2.24.0"
% Bar fixture "named_ensemble", written by make_sources.py.
#(set-global-staff-size 14)
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 15\mm short-indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
<<
\new StaffGroup <<
\new Staff \with { instrumentName = "Flute" shortInstrumentName = "Fl." } {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key f \major c'''4 a''4 f''4 |
  g''2 a''4 |
  \break
  bes''4 a''4 g''4 |
  a''2. |
  \bar "|."
}
\new Staff \with { instrumentName = "Oboe" shortInstrumentName = "Ob." } {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key f \major a''2 c'''4 |
  bes''2 f''4 |
  \break
  g''2 e''4 |
  f''2. |
  \bar "|."
}
\new Staff \with { instrumentName = "Clarinet" shortInstrumentName = "Cl." } {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key f \major f''4 c''4 a'4 |
  d''2 c''4 |
  \break
  d''4 f''4 bes'4 |
  c''2. |
  \bar "|."
}
>>
\new StaffGroup <<
\new Staff \with { instrumentName = "Horn" shortInstrumentName = "Hn." } {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key f \major f'2. |
  f'2 c'4 |
  \break
  d'2 e'4 |
  f'2. |
  \bar "|."
}
\new Staff \with { instrumentName = "Trumpet" shortInstrumentName = "Tpt." } {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key f \major c''2 c''4 |
  d''2 c''4 |
  \break
  bes'2 c''4 |
  c''2. |
  \bar "|."
}
>>
\new StaffGroup <<
\new Staff \with { instrumentName = "Violin I" shortInstrumentName = "Vln. I" } {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key f \major f''8 g''8 a''8 bes''8 c'''4 |
  d'''4 c'''8 bes''8 a''4 |
  \break
  g''8 a''8 bes''4 e''4 |
  f''2. |
  \bar "|."
}
\new Staff \with { instrumentName = "Violin II" shortInstrumentName = "Vln. II" } {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key f \major c''4 f''4 a''4 |
  bes''4 f''4 f''4 |
  \break
  d''4 g''4 c''4 |
  a'2. |
  \bar "|."
}
\new Staff \with { instrumentName = "Viola" shortInstrumentName = "Vla." } {
  \autoBeamOn
  \clef alto \numericTimeSignature \time 3/4 \key f \major a4 c'4 f'4 |
  f'4 d'4 c'4 |
  \break
  bes4 d'4 g4 |
  c'2. |
  \bar "|."
}
\new Staff \with { instrumentName = "Cello" shortInstrumentName = "Vc." } {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 3/4 \key f \major f4 a4 c'4 |
  bes4 bes,4 f4 |
  \break
  g4 bes,4 c4 |
  f,2. |
  \bar "|."
}
>>
>>
\layout { }
\midi { }
}
