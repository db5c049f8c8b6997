\version "2.24.0"
% A quarter-note triplet of the upper voice opening a second above the
% lower voice's dotted half.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \key e \major
    \numericTimeSignature \time 4/4
    << { \tuplet 3/2 { gis'4 a'4 b'4 } gis'2 } \\ { fis'2. r4 } >> \bar "|."
  }
  \layout { }
}
