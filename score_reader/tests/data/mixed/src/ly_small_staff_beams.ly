\version "2.24.0"
% A staff magnified down to 4/7 over a staff of the normal size: its beams
% are thinner than a point.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  <<
    \new Staff \with { \magnifyStaff #4/7 } {
      \numericTimeSignature \time 2/4
      c''8 d''8 e''16 f''16 g''16 a''16 | g''16 f''16 e''8 d''8 c''8 \bar "|."
    }
    \new Staff {
      \numericTimeSignature \time 2/4
      c'4 e'4 | g'4 c'4 \bar "|."
    }
  >>
  \layout { }
}
