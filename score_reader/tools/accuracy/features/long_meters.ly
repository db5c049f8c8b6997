\version "2.24.0"
% Bar fixture "long_meters", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 6/4 c''2. d''2. |
  e''4 f''4 g''4 a''2. |
  \numericTimeSignature \time 3/2 g''2 f''2 e''2 |
  d''1 c''2 |
  \break
  \numericTimeSignature \time 6/4 c''4. d''8 e''4 f''2. |
  \numericTimeSignature \time 3/2 e''2. d''4 c''2 |
  c''1. |
  \bar "|."
}
\layout { }
\midi { }
}
