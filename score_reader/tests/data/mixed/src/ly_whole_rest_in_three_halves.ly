\version "2.24.0"
% Whole rests of the lower voice in bars of 3/2, after a quarter and
% opening the bar: each lasts a whole note, not the bar. Alone in its voice
% the rest still lasts the bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \time 3/2
    << { a,2 g,2 b,4 d4 } \\ { d,4 r1 e,4 } >> |
    << { c2 e2 d2 } \\ { r1 g,2 } >> |
    << { f2 e4 d4 c2 } \\ { R1. } >> \bar "|."
  }
  \layout { }
}
