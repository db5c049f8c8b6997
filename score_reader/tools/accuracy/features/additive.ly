\version "2.24.0"
% Bar fixture "additive", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 5/8 c''8 d''8 e''8 f''4 |
  g''4 f''8 e''8 d''8 |
  c''4. d''4 |
  \break
  \numericTimeSignature \time 7/8 e''8 f''8 g''8 a''4 g''4 |
  f''4 e''4 d''8 c''4 |
  c''2.. |
  \bar "|."
}
\layout { }
\midi { }
}
