\version "2.24.0"
% A two-page scherzino for marimba in 3/4 in B-flat major, B-flat 3 to C6,
% whose first page closes on F4 struck three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key bes \major
  bes'8 d''8 f''8 d''8 bes'8 f'8 | g'8 bes'8 es''8 d''8 c''4 | a'8 c''8 f''8 c''8 a'8 f'8 | bes'4 f'4 d'4 | \break
  es'8 g'8 bes'8 es''8 g''4 | f''8 d''8 bes'8 d''8 f''4 | es''8 c''8 a'8 c''8 es''4 | d''4 f''4 bes''4 | \break
  g''8 es''8 c''8 es''8 g''4 | f''8 d''8 bes'8 d''8 f''4 | es''8 d''8 c''8 bes'8 a'8 g'8 | f'4 f'4 f'4 | \pageBreak
  bes8 d'8 f'8 bes'8 d''4 | c''8 a'8 f'8 a'8 c''4 | bes'8 g'8 es'8 g'8 bes'4 | a'4 c''4 f''4 | \break
  d''8 f''8 bes''8 f''8 d''8 bes'8 | es''8 g''8 c'''8 g''8 es''8 c''8 | d''8 bes'8 f'8 bes'8 d''8 f''8 | es''4 c''4 a'4 | \break
  bes'8 c''8 d''8 es''8 f''4 | g''8 f''8 es''8 d''8 c''4 | a'8 bes'8 c''8 es''8 d''8 c''8 | bes'2. |
  \bar "|."
}
\layout { }
}
