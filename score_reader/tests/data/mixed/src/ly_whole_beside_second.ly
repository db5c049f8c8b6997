\version "2.24.0"
% A whole note of the upper voice beside the lower voice's first note a
% second below it, or a second above it (the voices crossed), on a bass
% staff.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \numericTimeSignature \time 4/4
    << { c1 } \\ { b,2 c4 r4 } >> |
    << { b,1 } \\ { cis2. r4 } >> |
    << { a,1 } \\ { g,4 e,2 f,4 } >> |
    << { c1 } \\ { d4 r2 r4 } >> \bar "|."
  }
  \layout { }
}
