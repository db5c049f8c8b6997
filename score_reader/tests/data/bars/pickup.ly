\version "2.24.0"
% Bar fixture "pickup", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \partial 4*1 g'4 |
  c''4 d''4 e''4 |
  f''2 \bar ":|."
  e''4 |
  d''2. |
  \break
  c''4 b'4 a'4 |
  g'2. |
  \bar "|."
}
\layout { }
\midi { }
}
