\version "2.24.0"
% Bars of 3/2 opening with two voices' whole notes in one column, then a
% half rest of one voice over the other voice's quarters, stems down: a
% note of each voice, the voice of the quarters the one it moves least in.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \time 3/2
    << { a1 r2 } \\ { a,1 f,4 r4 } >> |
    << { g,1 r2 } \\ { cis1 b,4 a,4 } >> |
    << { a1 r2 } \\ { c1 b,4 a,4 } >> \bar "|."
  }
  \layout { }
}
