\version "2.24.0"
% Bar fixture "meter_sums", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \compoundMeter #'((3 2 8)) c''8 d''8 e''8 f''8 g''8 |
  a''4. g''4 |
  \compoundMeter #'((2 2 3 8)) f''8 e''8 d''8 c''8 d''8 e''8 f''8 |
  \break
  e''4 d''4 c''4. |
  \compoundMeter #'((3 3 2 8)) c''8 d''8 e''8 f''8 g''8 a''8 g''8 f''8 |
  e''4. d''4. c''4 |
  \bar "|."
}
\layout { }
\midi { }
}
