\version "2.24.0"
% Bar fixture "ottavas_mid_bar", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c'''4 e'''4 \ottava #1 g'''4 c''''4 |
  e''''4 \ottava #0 c'''4 g''4 e''4 |
  c''4 \ottava #-1 c4 e4 g4 |
  \ottava #0
  \break
  \ottava #-1 c'4 e4 \ottava #0 c''2 |
  \ottava #1 c''''2 e''''4 g''''4 |
  \ottava #0 c'''1 |
  \bar "|."
}
\layout { }
\midi { }
}
