\version "2.24.0"
% Two voices' whole notes in one column, then an eighth of each in one column
% too, the upper stem up and the lower down, or an eighth of one voice over
% or under the other voice's rest; then a chord of one voice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \numericTimeSignature \time 9/8
    << { g1 f8 } \\ { g,1 bes,8 } >> | << { e1 d8 } \\ { c1 g,8 } >> |
    << { g1 a8 } \\ { c1 r8 } >> | << { e1 r8 } \\ { c1 g,8 } >> | <c e>1 <d f>8 \bar "|."
  }
  \layout { }
}
