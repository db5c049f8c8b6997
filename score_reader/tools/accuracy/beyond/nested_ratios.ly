\version "2.24.0"
% Bar fixture "nested_ratios", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 3/2 { c''8 \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 3/2 { d''16 e''16 f''16 } g''8 } \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 5/4 { a''8 \tuplet 3/2 { g''16 f''16 e''16 } d''8 c''8 b'8 } a'4 |
  \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 3/2 { c''4 \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 3/2 { d''8 e''8 f''8 } g''4 } \tuplet 3/2 { a''8 g''8 f''8 } e''4 |
  \break
  \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 5/4 { c''16 \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 3/2 { d''32 e''32 f''32 } g''16 a''16 b''16 } c'''4 r2 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
