\version "2.24.0"
% A quarter-note triplet of the upper voice over a whole note of the lower
% one, which starts in the triplet's first column.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4
    << { \tuplet 3/2 { d''4 f''4 g''4 } a''2 } \\ { d'1 } >> | c''1 \bar "|."
  }
  \layout { }
}
