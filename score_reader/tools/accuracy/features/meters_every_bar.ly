\version "2.24.0"
% Bar fixture "meters_every_bar", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 5/8 c''8 d''8 e''8 f''4 |
  \numericTimeSignature \time 7/8 g''4 f''8 e''8 d''8 c''4 |
  \numericTimeSignature \time 3/4 b'4 c''4 d''4 |
  \numericTimeSignature \time 6/8 e''8 d''8 c''8 b'4. |
  \break
  \numericTimeSignature \time 2/4 c''4 e''4 |
  \numericTimeSignature \time 5/4 d''4 e''4 f''4 g''2 |
  \numericTimeSignature \time 3/8 f''8 e''8 d''8 |
  \numericTimeSignature \time 4/4 c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
