\version "2.24.0"
% Bar fixture "staff_change_clef_tie", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new PianoStaff <<
\new Staff = "up" {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''4 e''4 \change Staff = "down" g2~ |
  \change Staff = "down" g4 \change Staff = "up" a'4 b'4 c''4 |
  d''1 |
  \break
  e''4 c''4 \change Staff = "down" g'4 e'4 |
  \change Staff = "down" c'4 \change Staff = "up" e'4 g'4 c''4 |
  c''1 |
  \bar "|."
}
\new Staff = "down" {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 4/4 s1 |
  s1 |
  g,1 |
  \break
  s2 \clef treble s2 |
  s1 |
  \clef bass c1 |
  \bar "|."
}
>>
\layout { }
\midi { }
}
