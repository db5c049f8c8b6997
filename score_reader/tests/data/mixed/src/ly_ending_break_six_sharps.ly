\version "2.24.0"
% A first ending of two bars broken across a line in F-sharp major, then a
% second ending closed by a double bar: one whole note of its own pitch a
% bar. The six sharps at the second line's start push the bracket running
% on past ten spaces from the staff's left end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4 \key fis \major
    \set Score.repeatCommands = #'(start-repeat) cis''1 | dis''1 | eis''1 |
    \set Score.repeatCommands = #'((volta "1.")) fis''1 | \break
    gis''1 |
    \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) ais''1 \bar "||" |
    \set Score.repeatCommands = #'((volta #f)) b''1 | cis'''1 \bar "|."
  }
  \layout { }
}
