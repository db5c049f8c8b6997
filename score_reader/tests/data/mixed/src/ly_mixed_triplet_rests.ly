\version "2.24.0"
% Beamed triplets of an eighth, two sixteenths and an eighth with a rest
% for one of them, the beam over the rest.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \numericTimeSignature \time 2/4
  \tuplet 3/2 { e''8 r16 f''16 g''8 } e''4 |
  \tuplet 3/2 { c''8 d''16 r16 e''8 } \tuplet 3/2 { a'8[ r16 b'16 c''8] } |
  \tuplet 3/2 { r8 e''16 f''16 g''8 } e''4 |
  \bar "|."
}
\layout { }
}
