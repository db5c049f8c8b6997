\version "2.24.0"
% Two voices' whole notes in one column, then an eighth of each: the upper
% voice below the lower one, its stem up on the lower eighth, or above it.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \numericTimeSignature \time 9/8
    << { gis,1 cis8 } \\ { d1 d8 } >> | << { d1 cis8 } \\ { gis,1 b,8 } >> \bar "|."
  }
  \layout { }
}
