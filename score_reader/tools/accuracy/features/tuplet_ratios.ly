\version "2.24.0"
% Bar fixture "tuplet_ratios", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 3/2 { c''8 d''8 e''8 } \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 3/2 { f''8 g''8 a''8 } \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 3/2 { g''4 f''4 e''4 } |
  \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 7/6 { c''32 d''32 e''32 f''32 g''32 a''32 b''32 } r16 \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 7/8 { c'''32 b''32 a''32 g''32 f''32 e''32 d''32 } c''2 |
  \break
  \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 5/4 { c''16 d''16 e''16 f''16 g''16 } \tweak TupletNumber.text #tuplet-number::calc-fraction-text \tuplet 6/4 { a''16 g''16 f''16 e''16 d''16 c''16 } b'2 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
