\version "2.24.0"
% Bar fixture "pickup", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \partial 4*1 g'4 |
  c''4 d''4 e''4 f''4 |
  g''2 e''2 |
  f''4 d''4 b'4 g'4 |
  \break
  c''2 e''4 g''4 |
  a''4 f''4 d''4 b'4 |
  c''2. |
  \bar "|."
}
\layout { }
\midi { }
}
