\version "2.24.0"
% A whole note of the upper voice that starts while the lower voice's
% longer note, begun before it, still sounds: no item of the lower voice
% stands under it.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \time 3/2
    << { c4 d1 es4 } \\ { f,2 f,4 r4 r4 r4 } >> |
    << { g,2 a,1 } \\ { bes,2. f,2 g,4 } >> \bar "|."
  }
  \layout { }
}
