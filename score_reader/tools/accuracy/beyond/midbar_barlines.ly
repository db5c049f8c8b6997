\version "2.24.0"
% Bar fixture "midbar_barlines", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''4 d''4 \bar "!" e''4 f''4 |
  g''2 \bar "!" a''4 g''4 |
  f''4 e''4 \bar "|" d''4 c''4 |
  \break
  \numericTimeSignature \time 6/4 c''4 d''4 e''4 \bar "!" f''4 g''4 a''4 |
  g''2. \bar "|" e''2. |
  \bar "|."
}
\layout { }
\midi { }
}
