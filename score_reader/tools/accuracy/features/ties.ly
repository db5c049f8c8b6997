\version "2.24.0"
% Bar fixture "ties", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''2~ c''4 d''4 |
  e''2 f''2~ |
  f''4 g''4 a''2~ |
  \break
  a''1~ |
  a''2 g''2 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
