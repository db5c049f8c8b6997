\version "2.24.0"
% Two unnamed treble staves; the lower rests through the second line, which
% the engraver prints with the upper staff alone. Either staff could stand
% for it, so no part takes that line.
\header { tagline = ##f }
\paper { #(set-paper-size "a5") indent = 0 }
\layout {
  \context { \Staff \RemoveEmptyStaves \override VerticalAxisGroup.remove-first = ##t }
  \context { \Score \autoLineBreaksOff }
}
<<
  \new Staff \relative c'' {
    \time 4/4 c4 d e f | g1 | \break
    e4 d c d | e1 | \break
    c4 e g e | c1 \bar "|."
  }
  \new Staff \relative c' {
    \time 4/4 e4 f g a | b1 |
    R1 | R1 |
    e4 g c g | e1 \bar "|."
  }
>>
