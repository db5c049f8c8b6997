\version "2.24.0"
% Triplets ending a system and opening the next, eighths and quarters.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 3/4 c''4 d''4 \tuplet 3/2 { e''8 f''8 g''8 } |
  a''4 \tuplet 3/2 { g''4 f''4 e''4 } |
  \break
  \tuplet 3/2 { d''4 c''4 b'4 } c''4 |
  \tuplet 3/2 { d''8 e''8 f''8 } g''2 |
  \break
  e''4 \tuplet 3/2 { f''8 g''8 a''8 } \tuplet 3/2 { b''8 a''8 g''8 } |
  \tuplet 3/2 { f''8 e''8 d''8 } c''2 |
  \bar "|."
}
\layout { }
}
