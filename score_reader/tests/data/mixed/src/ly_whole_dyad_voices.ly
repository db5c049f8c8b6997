\version "2.24.0"
% Whole notes of one column: a note of each voice between bars of two voices
% that lead to them (also from the next system), a chord where both heads
% lie nearer the upper voice or no bar around is in two voices.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4
    << { e''2 f''2 } \\ { c'2 d'2 } >> | << { g''1 } \\ { b1 } >> | << { f''2 e''2 } \\ { c'2 d'2 } >> |
    <b' d''>1 | e'2 g'2 | <c' c''>1 | << { g''1 } \\ { b1 } >> | \break
    << { f''2 e''2 } \\ { c'2 d'2 } >> \bar "|."
  }
  \layout { }
}
