\version "2.24.0"
% Bar fixture "ottavas", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''4 e''4 g''4 c'''4 |
  \ottava #1 e'''4 g'''4 c''''2 |
  d''''4 b'''4 g'''2 |
  \ottava #0
  \break
  c'''1 |
  \ottava #-1 g4 a4 b4 c'4 |
  d'4 b4 g2 |
  \ottava #0 c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
