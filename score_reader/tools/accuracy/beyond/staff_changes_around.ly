\version "2.24.0"
% Bar fixture "staff_changes_around", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new PianoStaff <<
\new Staff = "up" {
  \autoBeamOn
  \numericTimeSignature \time 3/4 e''8 \change Staff = "down" <g b>8 \change Staff = "up" d''8 \change Staff = "down" g8 \change Staff = "up" <b' d''>4 |
  \tuplet 3/2 { c''8 \change Staff = "down" g8 e8 } \tuplet 3/2 { \change Staff = "up" c''8 e''8 g''8 } c'''4 |
  c''16 \change Staff = "down" g16 e16 c16 \change Staff = "up" e''4 \change Staff = "down" <c e g>4 |
  \break
  \change Staff = "up" g''8 f''8 \change Staff = "down" <b d'>4 \change Staff = "up" e''8 d''8 |
  \change Staff = "down" c'8 b8 a8 g8 \change Staff = "up" c''4 |
  <e'' g'' c'''>2. |
  \bar "|."
}
\new Staff = "down" {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 3/4 g,2. |
  c4 s4 c4 |
  c,4 g,4 s4 |
  \break
  g,4 s4 g,4 |
  s2 e4 |
  <c, c>2. |
  \bar "|."
}
>>
\layout { }
\midi { }
}
