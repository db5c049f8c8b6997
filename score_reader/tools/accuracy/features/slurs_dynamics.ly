\version "2.24.0"
% Bar fixture "slurs_dynamics", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 e''4(\p d''4 c''4 d''4) |
  e''4\< f''4 g''4 a''4\!\f |
  g''8( f''8 e''8 d''8) c''2 |
  \break
  e''4\mf\> d''4 c''4 b'4\! |
  a'2( b'2) |
  c''1\p |
  \bar "|."
}
\layout { }
\midi { }
}
