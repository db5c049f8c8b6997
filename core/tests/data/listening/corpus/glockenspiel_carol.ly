\version "2.24.0"
% A two-page carol for glockenspiel in 20/8 (four beats of three eighths
% and four of two) in F major, C5 to F6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,2,2,2,2 20/8 \key f \major
  f''4 a''8 c'''4 a''8 f''4. g''4 a''8 bes''4 a''4 g''4 f''4 | e''4 g''8 c'''4 bes''8 a''4 g''8 f''4. e''4 f''4 g''8 a''8 g''4 | \break
  a''4 c'''8 f'''4 e'''8 d'''4 c'''8 bes''4 a''8 g''4 a''4 bes''4 c'''4 | d'''4 c'''8 bes''4 a''8 g''4. c''4 e''8 g''4 c'''4 bes''4 g''4 | \break
  a''8 bes''8 c'''8 f''4 a''8 c'''4 d'''8 c'''4. a''4 g''4 f''4 e''4 | f''4 a''8 g''4 e''8 c''4 e''8 g''4. f''4 e''4 d''4 c''4 | \pageBreak
  c''4 f''8 a''4 c'''8 f'''4. e'''4 d'''8 c'''4 bes''4 a''4 g''4 | a''4 bes''8 c'''4 a''8 f''4 g''8 a''4. bes''4 c'''4 d'''4 bes''4 | \break
  c'''4 a''8 f''4 a''8 g''4 e''8 c''4. d''4 e''4 f''4 g''4 | a''4. bes''4 g''8 e''4 g''8 c'''4 bes''8 a''4 g''4 f''4 a''4 | \break
  d'''4 f'''8 e'''4 d'''8 c'''4 bes''8 a''4 g''8 f''4 a''4 c'''4 a''4 | g''4 bes''8 a''4 f''8 g''4 e''8 f''4. c''4 e''4 f''2 |
  \bar "|."
}
\layout { }
}
