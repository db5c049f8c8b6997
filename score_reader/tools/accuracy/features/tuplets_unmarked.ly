\version "2.24.0"
% Bar fixture "tuplets_unmarked", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tuplet 3/2 { c''8 d''8 e''8 } \tweak TupletNumber.stencil ##f \tweak TupletBracket.stencil ##f \tuplet 3/2 { f''8 g''8 a''8 } \tuplet 6/4 { g''16 f''16 e''16 d''16 c''16 b'16 } \tweak TupletNumber.stencil ##f \tweak TupletBracket.stencil ##f \tuplet 6/4 { c''16 d''16 e''16 f''16 g''16 a''16 } |
  \tweak TupletNumber.stencil ##f \tweak TupletBracket.stencil ##f \tuplet 3/2 { e''8 d''8 c''8 } d''4 \tweak TupletNumber.stencil ##f \tweak TupletBracket.stencil ##f \tuplet 6/4 { c''16 d''16 e''16 f''16 g''16 a''16 } b'4 |
  \break
  \tuplet 5/4 { c''16 d''16 e''16 f''16 g''16 } \tweak TupletNumber.stencil ##f \tweak TupletBracket.stencil ##f \tuplet 5/4 { a''16 g''16 f''16 e''16 d''16 } c''2 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
