\version "2.24.0"
% A first ending of two bars broken across a line, then a second ending
% closed by a double bar: one whole note of its own pitch a bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4
    \set Score.repeatCommands = #'(start-repeat) c''1 | d''1 | e''1 |
    \set Score.repeatCommands = #'((volta "1.")) f''1 | \break
    g''1 |
    \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) a''1 \bar "||" |
    \set Score.repeatCommands = #'((volta #f)) b''1 | c'''1 \bar "|."
  }
  \layout { }
}
