\version "2.24.0"
% Two voices on one pitch at once, their heads shared with stems both ways:
% the same notes all through a bar, a dotted half filling it, and a shared
% half before the voices part.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \numericTimeSignature \time 3/4
    << { bes,4 c4 d4 } \\ { bes,4 c4 d4 } >> |
    << { gis,2. } \\ { gis,2. } >> |
    << { g,2 c4 } \\ { g,2 a,4 } >> \bar "|."
  }
  \layout { }
}
