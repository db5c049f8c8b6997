\version "2.24.0"
% A two-page cantilena for clarinet in 4/4 in B-flat major, written as it
% sounds, F3 to B-flat 5, which leaps from F3 to F5 near its first page's
% end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key bes \major
  f'4 bes'4 d''4 c''8 bes'8 | a'4 g'4 f'2 | g'4 a'8 bes'8 c''4 es''4 | d''2 bes'2 | \break
  bes'4 c''8 d''8 es''4 d''4 | c''4 bes'4 a'2 | g'4 bes'4 es''4 g''4 | f''1 | \break
  d''4 bes'4 f'4 d'4 | es'4 g'4 c''4 a'4 | f4 f''2 es''4 | d''1 | \pageBreak
  bes'4 d''8 f''8 bes''4 a''8 g''8 | f''4 es''4 d''2 | c''4 d''8 es''8 f''4 a'4 | bes'1 | \break
  g'4 bes'8 d''8 g''4 f''4 | es''4 d''8 c''8 bes'2 | a'4 c''8 es''8 d''4 c''4 | bes'2 f'2 | \break
  d'4 f'8 bes'8 d''4 f''4 | es''4 c''4 a'2 | bes'4 g'4 f'4 a'4 | bes'1 |
  \bar "|."
}
\layout { }
}
