\version "2.24.0"
% Two voices a second apart at once, the upper voice's note on a line
% dotted and the lower voice's in the space above it not: the dot stands in
% that space.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \key e \major
    \numericTimeSignature \time 2/4
    << { e'4. a'8 } \\ { fis'4 fis'4 } >> |
    << { g'8 fis'8 e'8. g'16 } \\ { g'4 fis'4 } >> \bar "|."
  }
  \layout { }
}
