\version "2.24.0"
% Bar fixture "tuplet_brackets", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tweak TupletBracket.bracket-visibility ##t \tuplet 3/2 { c''8 d''8 e''8 } \tweak TupletBracket.bracket-visibility ##t \tuplet 3/2 { f''8 e''8 d''8 } \tweak TupletBracket.stencil ##f \tuplet 3/2 { c''4 d''4 e''4 } |
  \tweak TupletBracket.stencil ##f \tuplet 3/2 { g''4 f''4 e''4 } \tweak TupletBracket.bracket-visibility ##t \tuplet 5/4 { d''16 e''16 f''16 g''16 a''16 } g''4 |
  \break
  \tweak TupletBracket.stencil ##f \tuplet 3/2 { c''4 r4 e''4 } \tweak TupletBracket.bracket-visibility ##t \tuplet 3/2 { d''8 r8 c''8 } b'4 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
