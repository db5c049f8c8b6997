\version "2.24.0"
% A triplet with a rest inside in the upper voice over the lower voice's
% dotted half a second above its first note, their stems crossed.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \key aes \major
    \time 2/2
    << { \tuplet 3/2 { bes,4 r bes, } bes,4. bes,8 } \\ { c2. r4 } >> |
    << { \tuplet 3/2 { g,4 r g, } g,4. g,8 } \\ { aes,2. r4 } >> \bar "|."
  }
  \layout { }
}
