\version "2.24.0"
% Bar fixture "c_clefs", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \clef alto \numericTimeSignature \time 4/4 c'4 e'4 g'4 c''4 |
  b4 g4 f'4 d'4 |
  \clef tenor d4 f4 a4 d'4 |
  \break
  e'2 c'2 |
  \clef alto g'4 f'4 e'4 d'4 |
  c'1 |
  \bar "|."
}
\layout { }
\midi { }
}
