\version "2.24.0"
% Bar fixture "tablature_chords", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new StaffGroup <<
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 <g b e'>4 <a c' e'>4 <b d' g'>2 |
  e'16 fis'16 g'16 a'16 b'8 a'8 g'4 e'4 |
  \break
  <e g b e'>2 <a, e a c' e'>2 |
  c''8 b'8 a'8 g'8 <e' g' c''>2 |
  c''1 |
  \bar "|."
}
\new TabStaff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 <g b e'>4 <a c' e'>4 <b d' g'>2 |
  e'16 fis'16 g'16 a'16 b'8 a'8 g'4 e'4 |
  \break
  <e g b e'>2 <a, e a c' e'>2 |
  c''8 b'8 a'8 g'8 <e' g' c''>2 |
  c''1 |
  \bar "|."
}
>>
\layout { }
\midi { }
}
