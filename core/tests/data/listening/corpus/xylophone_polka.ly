\version "2.24.0"
% A two-page polka for xylophone in 2/4 in F major, F4 to F6, in eighths
% and sixteenths; its first page closes on C6 struck three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key f \major
  c''8 f''8 a''8 f''8 | g''8 e''8 c''4 | d''16 e''16 f''8 bes''8 g''8 | a''4 f''4 | \break
  c'''8 a''8 f''8 a''8 | bes''8 g''8 e''8 g''8 | a''16 bes''16 a''16 g''16 f''8 e''8 | f''4 c''4 | \break
  d''8 f''8 bes''8 d'''8 | c'''8 a''8 f''8 a''8 | g''8 bes''8 e''8 g''8 | c'''8 c'''8 c'''4 | \pageBreak
  f''8 a''8 c'''8 f'''8 | e'''8 c'''8 g''8 c'''8 | d'''8 bes''8 f''8 d''8 | c''4 a'4 | \break
  bes'8 d''8 f''8 bes''8 | a''8 f''8 c''8 f''8 | g''16 a''16 bes''16 a''16 g''8 e''8 | f''4 c'''4 | \break
  a''8 c'''8 f'''8 c'''8 | d'''8 bes''8 g''8 e''8 | f''8 a''8 g''8 e''8 | f''4 f'4 |
  \bar "|."
}
\layout { }
}
