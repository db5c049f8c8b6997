\version "2.24.0"
% A lower voice's whole rest between its quarter and its quarter rest in a
% bar of 12/8: a whole note's rest, not the bar's.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \key f \major \time 12/8
    << { d''8 a'4 a'8 e' f' e'8. a'16 bes'8 g' c'' g' } \\ { g'4 r1 r4 } >> |
    f'1. \bar "|."
  }
  \layout { }
}
