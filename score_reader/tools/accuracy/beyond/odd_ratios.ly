\version "2.24.0"
% Bar fixture "odd_ratios", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 9/8 { c''32 d''32 e''32 f''32 g''32 f''32 e''32 d''32 c''32 } \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 6/4 { e''16 f''16 g''16 a''16 g''16 f''16 } e''2 |
  \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 4/3 { c''8 d''8 e''8 f''8 } \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 5/3 { g''8 f''8 e''8 d''8 c''8 } d''8 c''8 |
  \break
  \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 10/8 { c''16 d''16 e''16 f''16 g''16 a''16 g''16 f''16 e''16 d''16 } c''2 |
  \tuplet 11/8 { c''32 d''32 e''32 f''32 g''32 a''32 g''32 f''32 e''32 d''32 c''32 } \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 3/2 { e''4 d''4 c''4 } b'4 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
