\version "2.24.0"
% A second ending closing a system with a double bar, the lower staff's
% next bar opening with two grace notes, which LilyPond sets at the end of
% that system, after its last bar line: one whole note a bar, each staff.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
upper = { \time 4/4 \set Score.repeatCommands = #'(start-repeat) c''1 | d''1 |
  \set Score.repeatCommands = #'((volta "1.")) e''1 |
  \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) f''1 \bar "||" | \break
  \set Score.repeatCommands = #'((volta #f)) g''1 | a''1 \bar "|." }
lower = { \clef bass \time 4/4 c1 | d1 | e1 | f1 | \grace { g16 bes16 } a1 | b1 }
\score { \new PianoStaff << \new Staff \upper \new Staff \lower >> \layout { } }
