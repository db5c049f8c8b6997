\version "2.24.0"
% Beamed triplets of an eighth, two sixteenths and an eighth: four stems
% under one beam and its "3", the sixteenths joined by a second beam.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \numericTimeSignature \time 2/4
  \tuplet 3/2 { c'''8 b''16 a''16 g''8 } e''4 |
  \tuplet 3/2 { a'8 g'16 f'16 e'8 } \tuplet 3/2 { d''8 c''16 b'16 a'8 } |
  \tuplet 3/2 { g''8 a''16 g''16 f''8 } e''4 |
  \bar "|."
}
\layout { }
}
