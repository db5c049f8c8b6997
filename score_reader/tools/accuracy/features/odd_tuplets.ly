\version "2.24.0"
% Bar fixture "odd_tuplets", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tuplet 3/2 { c''32 d''32 e''32 } r16 d''8 \tuplet 7/6 { e''32 f''32 g''32 a''32 b''32 c'''32 d'''32 } r16 \tuplet 7/8 { c'''32 b''32 a''32 g''32 f''32 e''32 d''32 } c''4 |
  \numericTimeSignature \time 3/8 \tuplet 5/6 { c''16 d''16 e''16 f''16 g''16 } |
  \tuplet 5/4 { a''16 g''16 f''16 e''16 d''16 } c''8 |
  \break
  \numericTimeSignature \time 6/8 \tuplet 4/3 { c''8 d''8 e''8 f''8 } \tuplet 4/3 { g''8 f''8 e''8 d''8 } |
  \tuplet 4/3 { c''8 d''8 e''8 f''8 } g''4. |
  c''2. |
  \bar "|."
}
\layout { }
\midi { }
}
