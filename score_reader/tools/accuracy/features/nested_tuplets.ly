\version "2.24.0"
% Bar fixture "nested_tuplets", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tuplet 3/2 { c''8 \tuplet 3/2 { d''16 e''16 f''16 } g''8 } a''4 \tuplet 3/2 { c''4 \tuplet 3/2 { d''8 e''8 f''8 } g''4 } |
  \tuplet 5/4 { e''16 d''16 \tuplet 3/2 { c''16 d''16 e''16 } f''16 } g''4 \tuplet 3/2 { a''8 \tuplet 3/2 { g''16 f''16 e''16 } d''8 } c''4 |
  \break
  \tuplet 3/2 { \tuplet 3/2 { c''8 d''8 e''8 } f''4 g''4 } \tuplet 3/2 { a''4 \tuplet 3/2 { g''8 f''8 e''8 } d''4 } |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
