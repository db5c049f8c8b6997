\version "2.24.0"
% The lower voice on ledger lines far below the staff, its quarter rests set
% further down still, beyond the reach of every staff's margins.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \key a \major \numericTimeSignature \time 2/2
    << { b,2. cis4 } \\ { b,2 r4 cis4 } >> |
    << { d2 e2 } \\ { a,4 r4 a,2 } >> |
    << { cis2 b,2 } \\ { gis,2. r4 } >> \bar "|."
  }
  \layout { }
}
