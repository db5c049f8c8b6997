\version "2.24.0"
% A two-page lament for bowed pad in 13/2 (3, 3, 3, 2, 2), slow, in F minor.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,2,2 13/2 \key f \minor
  f'1 ees'2 bes'2 aes'1 bes'2 des''2 des''2 c''1 f'1 |
  g'2 des'1 ees'2 f'1 g'2 f'1 ees'1 f'1 | \break
  g'2 f'2 ees'2 bes'2 aes'2 des''2 f''2 ees''1 f''2 ees''2 aes'2 g'2 |
  f'1 g'2 des''1 f''2 des''1 f''2 des''2 bes'2 des''1 | \break
  bes'2 aes'2 c''2 aes'2 f'1 c'2 des'1 aes'2 f'2 c'2 c'2 |
  c'1 c'2 ees'2 f'1 c'1 des'2 aes'1 g'1 | \pageBreak
  bes'2 aes'1 g'1 bes'2 des''2 aes'1 ees''1 f''2 c''2 |
  ees''2 f''2 f''2 f''2 f''2 ees''2 c''2 f''2 ees''2 c''1 bes'2 c''2 | \break
  f'1 ees'2 c'1 des'2 c'2 des'1 aes'2 des''2 f''1 |
  des''1 f''2 ees''2 c''1 f'2 ees'1 c'2 des'2 c'2 c'2 | \break
  c'2 ees'1 f'2 g'2 des'2 c'2 c'1 ees'1 bes'2 f'2 |
  des'1 des'2 aes'1 des''2 ees''2 f''2 ees''2 f''2 f''2 f''1 |
  \bar "|."
}
\layout { }
}
