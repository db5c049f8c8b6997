\version "2.24.0"
% Bar fixture "odd_meter_units", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 3/16 c''16 d''16 e''16 |
  \numericTimeSignature \time 5/16 f''16 g''16 a''16 g''16 f''16 |
  \numericTimeSignature \time 7/16 e''8 d''8 c''8 d''16 |
  \numericTimeSignature \time 1/4 e''4 |
  \break
  \numericTimeSignature \time 9/16 c''8. d''8. e''8. |
  \numericTimeSignature \time 11/16 f''8 e''8 d''8 c''8 d''8 e''16 |
  \numericTimeSignature \time 13/8 c''4 d''4 e''4 f''4 g''4 a''4 b''8 |
  \numericTimeSignature \time 15/8 c''4. d''4. e''4. f''4. g''4. |
  \bar "|."
}
\layout { }
\midi { }
}
