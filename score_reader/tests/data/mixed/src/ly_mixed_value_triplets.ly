\version "2.24.0"
% Beamed triplets of mixed values, the stems of their shorter values with
% a stub of a second beam: a dotted eighth, a sixteenth and an eighth, each
% of them first, and an eighth, a sixteenth and a dotted eighth.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tuplet 3/2 { g''8. a''16 b''8 } \tuplet 3/2 { c'''8 b''8. a''16 } g''2 |
  \tuplet 3/2 { f''16 e''8. d''8 } c''4 \tuplet 3/2 { d''8 e''16 f''8. } e''4 |
  \tuplet 3/2 { c''8. d''16 e''8 } d''4 c''2 |
  \bar "|."
}
\layout { }
}
