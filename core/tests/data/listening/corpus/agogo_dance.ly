\version "2.24.0"
% A two-page dance for agogo in 25/8 (3, 3, 3, 3, 3, 3, 3, 2, 2), in B-flat major.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,3,3,3,2,2 25/8 \key bes \major
  d''4 f''8 a''4 bes''8 ees''4 f''8 bes'4. d''4 f''8 bes'4. f'4 f'8 a'4 bes'4 |
  f''4 bes''8 c'''4 c'''8 bes''4 g''8 bes''4. c'''4 g''8 c''4 d''8 a''4 ees''8 a'4 f'8 f'8 | \break
  f'4 g'8 f'8 g'8 c''8 ees''4. c''4 a'8 f'4 bes'8 d''4. c''4. f'4 f'8 f'8 |
  g'4 a'8 ees''4 g''8 c'''4 g''8 bes''4 c'''8 c'''4 bes''8 c'''4. c'''8 bes''8 c'''8 c'''4 a''8 bes''8 | \break
  c'''4 c'''8 a''4. f''4 ees''8 bes''8 c'''8 g''8 f''8 c''8 ees''8 g''8 bes''8 c'''8 a''4 g''8 f''8 a''8 c'''8 c'''8 |
  c'''4 bes''8 c'''4. bes''4 a''8 d''4 a'8 bes'4. f''8 d''8 d''8 c''4. a'8 bes'8 g'4 | \pageBreak
  bes'4. d''8 ees''8 a''8 d''4. bes'4 bes'8 c''4 c''8 g''4 ees''8 a'8 bes'8 a'8 f'4 f'4 |
  a'8 f'8 f'8 a'8 d''8 ees''8 d''4 ees''8 f''4. g''4. a''4 g''8 f''8 d''8 ees''8 a'8 g'8 d''4 | \break
  f''8 bes''8 a''8 bes''4 g''8 c'''8 c'''8 bes''8 c'''4 a''8 f''8 ees''8 f''8 g''4 f''8 c'''4 c'''8 a''4 c'''8 a''8 |
  c'''4 a''8 d''4 a'8 ees''4 g''8 ees''4 d''8 ees''4. c''4. g''8 ees''8 f''8 c'''8 c'''8 c'''8 c'''8 | \break
  f''8 ees''8 a''8 c'''4 c'''8 c'''4 bes''8 c'''8 a''8 f''8 a''4 c'''8 c'''4 c'''8 c'''4. c'''4 c'''8 a''8 |
  d''8 c''8 bes'8 d''4 ees''8 g''4 a''8 c'''8 bes''8 c'''8 f''4 g''8 ees''4 bes'8 a'4 d''8 f''8 bes''8 bes''4 |
  \bar "|."
}
\layout { }
}
