\version "2.24.0"
% Bar fixture "cross_staff_beams", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new PianoStaff <<
\new Staff = "up" {
  \autoBeamOn
  \numericTimeSignature \time 2/4 c''8 \change Staff = "down" e8 \change Staff = "up" g'8 \change Staff = "down" c8 |
  \change Staff = "down" g,16 c16 e16 \change Staff = "up" g'16 c''16 e''16 g''16 c'''16 |
  \tuplet 3/2 { e''8 c''8 \change Staff = "down" g8 } \tuplet 3/2 { e8 \change Staff = "up" c'8 e'8 } |
  c''4 r4 |
  \break
  \change Staff = "down" c8 e8 \change Staff = "up" g'8 c''8 |
  e''2 |
  \bar "|."
}
\new Staff = "down" {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 2/4 s2 |
  s2 |
  s2 |
  c4 r4 |
  \break
  s2 |
  c2 |
  \bar "|."
}
>>
\layout { }
\midi { }
}
