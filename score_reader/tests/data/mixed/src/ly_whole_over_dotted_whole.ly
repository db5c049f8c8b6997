\version "2.24.0"
% A quarter, a whole and a quarter of the upper voice over the lower voice's
% dotted whole set beside the first quarter, of the whole's pitch or a
% second from the quarter.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \key c \minor
    \numericTimeSignature \time 3/2
    << { bes,4 c1 r4 } \\ { c1. } >> |
    << { gis,4 cis1 e4 } \\ { fis,1. } >> \bar "|."
  }
  \layout { }
}
