\version "2.24.0"
% Triplets of a quarter and an eighth, unbeamed, each under a bracket
% LilyPond draws in two pieces shorter than its hooks.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tuplet 3/2 { c''4 d''8 } \tuplet 3/2 { e''8 f''4 } \tuplet 3/2 { g''4 a''8 } \tuplet 3/2 { b''8 c'''4 } |
  \tuplet 3/2 { a''4 g''8 } f''4 \tuplet 3/2 { e''8 d''4 } c''4 |
  \bar "|."
}
\layout { }
}
