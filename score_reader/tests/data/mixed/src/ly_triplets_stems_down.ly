\version "2.24.0"
% Triplets of high notes, stems down, their numbers under the notes.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tuplet 3/2 { a''8 b''8 c'''8 } \tuplet 3/2 { d'''8 c'''8 b''8 } \tuplet 3/2 { g''4 f''4 e''4 } |
  \tuplet 3/2 { c'''4 b''4 a''4 } g''2 |
  \break
  \tuplet 3/2 { b''8 a''8 g''8 } a''4 \tuplet 3/2 { c'''8 r8 a''8 } g''4 |
  \tuplet 3/2 { e''16 f''16 g''16 } a''8 b''4 c'''2 |
  \bar "|."
}
\layout { }
}
