\version "2.24.0"
% A two-page carol for celesta in 4/4 in F major, A4 to D6, in quarters
% and eighths.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  c''4 f''4 a''4 g''8 f''8 | e''4 g''4 c''2 | d''4 f''8 e''8 d''4 bes''4 | a''2 f''2 | \break
  c'''4 bes''8 a''8 g''4 f''4 | e''4 d''8 c''8 d''4 e''4 | f''4 a''4 g''4 e''4 | f''1 | \break
  a''4 g''8 f''8 e''4 c''4 | d''4 e''8 f''8 g''4 a''4 | bes''4 a''4 g''4 f''4 | e''2 c''2 | \pageBreak
  f''4 a''8 c'''8 d'''4 c'''4 | bes''4 g''8 e''8 c''2 | d''4 f''8 a''8 g''4 f''4 | e''2 g''2 | \break
  a''4 f''8 a''8 c'''4 a''4 | g''4 e''8 g''8 bes''4 g''4 | f''4 a''8 g''8 f''4 e''4 | d''2 c''2 | \break
  f''4 e''8 f''8 g''4 a''4 | bes''4 d''4 e''4 g''4 | f''4 c''8 a'8 c''4 e''4 | f''1 |
  \bar "|."
}
\layout { }
\midi { }
}
