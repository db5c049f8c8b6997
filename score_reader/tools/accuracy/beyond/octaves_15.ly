\version "2.24.0"
% Bar fixture "octaves_15", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c'''4 e'''4 g'''4 c''''4 |
  \ottava #2 e''''4 g''''4 c'''''2 |
  g''''4 e''''4 c''''2 |
  \ottava #0
  \break
  c'''1 |
  \ottava #-2 c4 e4 g4 c'4 |
  g4 e4 c2 |
  \ottava #1 c''''2 \ottava #2 c'''''2 |
  \ottava #0 c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
