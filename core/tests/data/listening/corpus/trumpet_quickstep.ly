\version "2.24.0"
% A two-page quickstep for trumpet in 2/4 in B-flat major, written as it
% sounds, C4 to F5, leaping from D4 to F5 near the end of its first page.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key bes \major
  f'8 bes'8 d''8 bes'8 | f'4 f'4 | g'8 a'8 bes'8 c''8 | d''4 bes'4 | \break
  es''8 d''8 c''8 bes'8 | a'8 c''8 f'4 | g'8 bes'8 a'8 g'8 | f'4 c'4 | \break
  d'8 f'8 bes'8 d''8 | c''8 a'8 f'8 a'8 | d'8 f''8 d''8 bes'8 | c''4 f'4 | \pageBreak
  bes'8 c''8 d''8 es''8 | f''4 d''4 | es''8 c''8 a'8 c''8 | bes'4 f'4 | \break
  g'8 g'8 a'8 bes'8 | c''8 es''8 d''8 c''8 | bes'8 d''8 c''8 a'8 | bes'4 d''4 | \break
  f''8 d''8 bes'8 f'8 | g'8 bes'8 es''8 c''8 | d''8 f''8 c''8 a'8 | bes'2 |
  \bar "|."
}
\layout { }
}
