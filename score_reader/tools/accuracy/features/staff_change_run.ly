\version "2.24.0"
% Bar fixture "staff_change_run", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new PianoStaff <<
\new Staff = "up" {
  \autoBeamOn
  \numericTimeSignature \time 4/4 e''8 d''8 c''8 b'8 \change Staff = "down" a8 g8 f8 e8 |
  \change Staff = "down" d8 e8 f8 g8 \change Staff = "up" a8 b8 c''8 d''8 |
  e''4 g''4 c''2 |
  \break
  c''4 \change Staff = "down" g4 e4 \change Staff = "up" c''4 |
  d''2 b'2 |
  c''1 |
  \bar "|."
}
\new Staff = "down" {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 4/4 s1 |
  s1 |
  c2 g,2 |
  \break
  c,1 |
  g,2 g,2 |
  c,1 |
  \bar "|."
}
>>
\layout { }
\midi { }
}
