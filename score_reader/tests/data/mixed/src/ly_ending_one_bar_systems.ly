\version "2.24.0"
% A first ending of two bars, each bar a system of its own, then a second
% ending closed by a double bar: one whole note of its own pitch a bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4
    \set Score.repeatCommands = #'(start-repeat) c''1 | \break d''1 | \break e''1 | \break
    \set Score.repeatCommands = #'((volta "1.")) f''1 | \break
    g''1 | \break
    \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) a''1 \bar "||" | \break
    \set Score.repeatCommands = #'((volta #f)) b''1 | \break c'''1 \bar "|."
  }
  \layout { }
}
