\version "2.24.0"
% Bar fixture "grouped_parts", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 15\mm short-indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
<<
\new StaffGroup <<
\new Staff \with { instrumentName = "Flute" shortInstrumentName = "Fl." } {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key g \major d''4 g''4 b''4 |
  a''4. g''8 fis''4 |
  \break
  g''2 d''4 |
  g''2. |
  \bar "|."
}
\new Staff \with { instrumentName = "Oboe" shortInstrumentName = "Ob." } {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key g \major b'2 d''4 |
  e''4 d''4 c''4 |
  \break
  b'2 b'4 |
  b'2. |
  \bar "|."
}
>>
\new StaffGroup <<
\new Staff \with { instrumentName = "Violin" shortInstrumentName = "Vln." } {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key g \major g'4 b'4 d''4 |
  c''2 a'4 |
  \break
  d''4 b'4 g'4 |
  g'2. |
  \bar "|."
}
\new Staff \with { instrumentName = "Viola" shortInstrumentName = "Vla." } {
  \autoBeamOn
  \clef alto \numericTimeSignature \time 3/4 \key g \major b4 d'4 g'4 |
  e'2 d'4 |
  \break
  d'2 b4 |
  b2. |
  \bar "|."
}
\new Staff \with { instrumentName = "Cello" shortInstrumentName = "Vc." } {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 3/4 \key g \major g,4 b,4 d4 |
  c2 d4 |
  \break
  g,2 g4 |
  g,2. |
  \bar "|."
}
>>
>>
\layout { }
\midi { }
}
