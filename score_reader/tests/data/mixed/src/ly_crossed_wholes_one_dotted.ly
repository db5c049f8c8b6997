\version "2.24.0"
% Crossed voices' whole notes a third apart in spaces, one column, only the
% upper head dotted: the lower head's own space holds no dot.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \key a \major \numericTimeSignature \time 3/2
    << { a,1 gis,2 } \\ { cis1. } >> |
    << { e1 d2 } \\ { c1. } >> |
    a,1. \bar "|."
  }
  \layout { }
}
