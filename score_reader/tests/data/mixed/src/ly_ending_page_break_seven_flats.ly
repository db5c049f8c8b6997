\version "2.24.0"
% A first ending of two bars broken across a page in C-flat major, then a
% second ending closed by a double bar: one whole note of its own pitch a
% bar. The seven flats at the second page's start push the bracket running
% on past ten spaces from the staff's left end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4 \key ces \major
    \set Score.repeatCommands = #'(start-repeat) ces''1 | des''1 | ees''1 |
    \set Score.repeatCommands = #'((volta "1.")) fes''1 | \pageBreak
    ges''1 |
    \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) aes''1 \bar "||" |
    \set Score.repeatCommands = #'((volta #f)) bes''1 | ces'''1 \bar "|."
  }
  \layout { }
}
