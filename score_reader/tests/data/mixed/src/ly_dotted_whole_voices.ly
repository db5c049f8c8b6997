\version "2.24.0"
% A dotted whole of the lower voice under a whole of the upper one, in one
% column: the dot is the lower note's only.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 3/2
    << { g''1 a''4 b''4 } \\ { c''1. } >> | e''1. \bar "|."
  }
  \layout { }
}
