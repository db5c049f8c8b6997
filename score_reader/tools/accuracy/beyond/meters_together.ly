\version "2.24.0"
% Bar fixture "meters_together", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \compoundMeter #'((2 4) (3 8)) c''4 d''4 e''8 f''8 g''8 |
  a''4 g''4 f''4. |
  e''2 d''4. |
  \break
  \compoundMeter #'((3 4) (2 4)) c''4 d''4 e''4 f''4 g''4 |
  a''2. g''2 |
  c''2. c''2 |
  \bar "|."
}
\layout { }
\midi { }
}
