\version "2.24.0"
% A two-page Ländler for clarinet in 3/4 in B-flat major, written at
% concert pitch, F3 to B-flat 5; near its first page's end it leaps from
% F3 to F5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key bes \major
  f'4 bes'4 d''4 | c''4. bes'8 a'4 | bes'4 d''4 f''4 | es''2 c''4 | \break
  d''4 bes'4 f'4 | g'4. a'8 bes'4 | c''4 a'4 f'4 | bes'2. | \break
  d'4 f'4 bes'4 | a'8 g'8 f'4 es'4 | f4 f''2 | es''4 d''4 c''4 | \pageBreak
  bes'4 d''4 g''4 | f''4. es''8 d''4 | c''4 es''4 a''4 | bes''2 f''4 | \break
  g''4 es''4 bes'4 | c''4. d''8 es''4 | d''4 f''4 bes'4 | c''2. | \break
  f'4 a'4 c''4 | es''4 d''4 c''4 | d''8 c''8 bes'4 a'4 | bes'2. |
  \bar "|."
}
\layout { }
}
