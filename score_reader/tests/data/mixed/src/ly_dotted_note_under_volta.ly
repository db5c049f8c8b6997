\version "2.24.0"
% Endings whose first notes are dotted notes on the top line, their dots
% just after the label "1." or "2." under its hook.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4
    \set Score.repeatCommands = #'(start-repeat) c''2 d''2 |
    \set Score.repeatCommands = #'((volta "1.")) f''2. e''4 |
    \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) f''4. g''8 f''2 |
    \set Score.repeatCommands = #'((volta #f)) \bar "|."
  }
  \layout { }
}
