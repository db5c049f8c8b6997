\version "2.24.0"
% Two voices' whole notes side by side: of one pitch, touching, on a line and
% in a space, and a second apart.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \numericTimeSignature \time 4/4
    << { c1 } \\ { c1 } >> |
    << { b,1 } \\ { b,1 } >> |
    << { d1 } \\ { c1 } >> |
    << { a,1 } \\ { g,1 } >> \bar "|."
  }
  \layout { }
}
