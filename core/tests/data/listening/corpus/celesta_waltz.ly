\version "2.24.0"
% A two-page waltz for celesta in 3/4 in F major, C5 to D6, in quarters
% and eighths.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key f \major
  c''4 f''4 a''4 | g''4 f''8 e''8 f''4 | a''4 c'''4 bes''8 a''8 | g''2 c''4 | \break
  d''4 g''4 bes''4 | a''4 g''8 f''8 e''4 | f''4 a''8 g''8 f''8 e''8 | d''2. | \break
  c''4 e''4 g''4 | bes''4 a''8 g''8 f''4 | e''4 g''4 c'''4 | f''2 c''4 | \pageBreak
  a''4 f''8 g''8 a''4 | bes''4 g''8 a''8 bes''4 | c'''4 a''4 f''4 | g''2. | \break
  e''4 g''8 a''8 bes''4 | a''4 f''8 g''8 a''4 | d''4 f''4 bes''4 | a''2 g''4 | \break
  f''4 a''4 c'''4 | d'''4 c'''8 bes''8 a''4 | g''8 a''8 g''4 e''4 | f''2. |
  \bar "|."
}
\layout { }
}
