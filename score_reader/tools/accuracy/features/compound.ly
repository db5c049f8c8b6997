\version "2.24.0"
% Bar fixture "compound", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 6/8 c''8 d''8 e''8 f''4 e''8 |
  d''4. g'4. |
  \numericTimeSignature \time 9/8 c''8 e''8 g''8 f''4 d''8 b'4. |
  \break
  c''4. e''4. g''4. |
  \numericTimeSignature \time 12/8 f''8 e''8 d''8 c''4. d''8 e''8 f''8 g''4. |
  c''1. |
  \bar "|."
}
\layout { }
\midi { }
}
