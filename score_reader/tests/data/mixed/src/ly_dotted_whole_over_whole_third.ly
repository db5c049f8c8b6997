\version "2.24.0"
% The upper voice's dotted whole over the lower voice's whole a third below
% in one column, both on lines: the dot stands in the space above the upper
% head, none between the two.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \key a \major
    \numericTimeSignature \time 3/2
    << { gis,1. } \\ { e,1 gis,4 a,4 } >> |
    << { b,1. } \\ { gis,1 b,4 cis4 } >> \bar "|."
  }
  \layout { }
}
