\version "2.24.0"
% A two-page caprice for trumpet in 4/4 in B-flat major at concert pitch,
% B-flat 3 to B-flat 5; its first page closes on F5 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key bes \major
  bes4 d'8 f'8 bes'4 f'4 | d''4 c''8 bes'8 a'2 | g'4 bes'8 d''8 c''4 a'4 | bes'2 f'2 | \break
  es''4 d''8 c''8 bes'4 g'4 | f'4 a'8 c''8 f''2 | d''4 bes'8 g'8 c''4 a'4 | bes'1 | \break
  d''4 f''8 d''8 bes'4 d''4 | c''4 es''8 c''8 a'4 c''4 | bes'4 d''8 bes'8 g'4 c''4 | f''4 f''4 f''2 | \pageBreak
  bes'4 a'8 g'8 f'4 d'4 | es'4 g'8 bes'8 es''2 | d''4 c''8 bes'8 a'4 g'4 | f'2 r2 | \break
  g'4 bes'8 d''8 g''4 f''4 | es''4 c''8 a'8 f'2 | bes'4 d''8 f''8 es''4 c''4 | d''2 bes'2 | \break
  c''4 es''8 c''8 a'4 f'4 | bes'4 d''8 bes'8 g'4 es'4 | f'4 a'8 c''8 a'4 f'4 | bes'1 |
  \bar "|."
}
\layout { }
\midi { }
}
