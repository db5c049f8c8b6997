\version "2.24.0"
% A quarter-note triplet of the upper voice ending in its own rest, over
% the lower voice's rest standing between the triplet's columns.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \key es \major
    \numericTimeSignature \time 4/4
    << { f8 g8 f8 es16 d16 \tuplet 3/2 { f4 es4 r4 } } \\ { c2. r4 } >> |
    << { \tuplet 3/2 { f4 es4 r4 } g2 } \\ { c4 r4 c2 } >> \bar "|."
  }
  \layout { }
}
