\version "2.24.0"
% Two voices on one pitch side by side, each dotted, one of them twice: in
% a space (the upper voice's dots a space above the heads) and on a line.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \key a \major
    \numericTimeSignature \time 4/4
    << { cis4.. d16 cis16 b,16 cis16 b,16 e8.. r32 } \\ { cis2. r4 } >> |
    << { d4.. e16 d2 } \\ { d2. r4 } >> |
    << { d4. e8 d2 } \\ { d2.. r8 } >> \bar "|."
  }
  \layout { }
}
