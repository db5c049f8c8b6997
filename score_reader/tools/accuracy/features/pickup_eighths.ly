\version "2.24.0"
% Bar fixture "pickup_eighths", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \partial 4*1 e''8 f''8 |
  g''4 e''4 c''4 |
  d''2 b'4 |
  c''2 e''8 f''8 |
  \break
  g''4 a''4 g''4 |
  f''4 d''4 b'4 |
  c''2 |
  \bar "|."
}
\layout { }
\midi { }
}
