\version "2.24.0"
% A two-page song for halo pad in 14/2 (3, 3, 3, 3, 2), in C minor; its first page closes on G4
% played more than once.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,2 14/2 \key c \minor
  f''2 g''2 g''2 g''2 g''1 f''2 ees''2 bes'2 aes'1 c''2 aes'2 f'2 |
  g'2 ees'1 c'2 ees'2 c'2 ees'1 f'2 aes'1 g'2 ees'2 ees'2 | \break
  f'2 bes'2 g'2 aes'2 bes'2 c''2 bes'2 f'2 c'2 ees'2 aes'2 bes'2 ees'1 |
  d'2 d'2 ees'2 g'2 aes'1 ees''2 g''1 g''2 f''1 ees''1 | \break
  g''1 ees''2 c''1 bes'2 ees'2 f'2 c'2 c'2 ees'2 d'2 c'1 |
  d'2 d'2 c'2 g'2 c''2 aes'2 ees''2 g''2 g''2 g''1 g''2 g'2 g'2 | \pageBreak
  d''1 ees''2 d''2 d''1 ees''1 g''2 c''2 c''1 f'2 aes'2 |
  d'1 c'2 d'2 c'1 g'2 ees'2 f'2 aes'2 aes'2 c''2 aes'2 bes'2 | \break
  aes'2 d''1 g'1 c''2 bes'2 aes'1 bes'1 aes'2 c''2 bes'2 |
  d''1 aes'2 bes'2 c''1 aes'1 bes'2 c''2 c''2 ees''2 c''2 c''2 | \break
  bes'2 ees''2 g''2 ees''1 f''2 g''2 g''2 ees''2 aes'2 aes'1 ees''1 |
  g''1 d''2 g''2 g''2 g''2 g''2 f''1 g''2 f''2 ees''2 c''1 |
  \bar "|."
}
\layout { }
}
