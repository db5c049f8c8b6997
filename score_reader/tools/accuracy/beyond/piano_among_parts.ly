\version "2.24.0"
% Bar fixture "piano_among_parts", written by make_sources.py.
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
  \numericTimeSignature \time 4/4 \key d \major a''4 fis''4 d''4 fis''4 |
  e''2 a''2 |
  \break
  b''4 a''4 g''4 fis''4 |
  e''1 |
  \bar "|."
}
\new Staff \with { instrumentName = "Oboe" shortInstrumentName = "Ob." } {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key d \major fis''2 a''2 |
  cis''2 e''2 |
  \break
  d''2 d''2 |
  cis''1 |
  \bar "|."
}
>>
\new StaffGroup <<
\new PianoStaff \with { instrumentName = "Piano" shortInstrumentName = "Pno." } <<
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key d \major d''8 e''8 fis''8 g''8 a''4 d'''4 |
  <cis'' e'' a''>2 <a' cis'' e''>2 |
  \break
  <b' d'' g''>2 <a' d'' fis''>2 |
  <a' cis'' e''>1 |
  \bar "|."
}
\new Staff {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 4/4 \key d \major d4 a,4 d4 fis4 |
  a,2 a2 |
  \break
  g,2 d2 |
  a,1 |
  \bar "|."
}
>>
>>
\new StaffGroup <<
\new Staff \with { instrumentName = "Violin" shortInstrumentName = "Vln." } {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key d \major d''4 d''8 e''8 fis''4 a''4 |
  a''4 g''4 e''2 |
  \break
  g''2 fis''4 d''4 |
  e''1 |
  \bar "|."
}
\new Staff \with { instrumentName = "Viola" shortInstrumentName = "Vla." } {
  \autoBeamOn
  \clef alto \numericTimeSignature \time 4/4 \key d \major fis'4 a'4 a'4 d'4 |
  e'2 cis'2 |
  \break
  d'2 d'2 |
  a1 |
  \bar "|."
}
\new Staff \with { instrumentName = "Cello" shortInstrumentName = "Vc." } {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 4/4 \key d \major d2 d2 |
  a,2 a,2 |
  \break
  g,2 d2 |
  a,1 |
  \bar "|."
}
>>
>>
\layout { }
\midi { }
}
