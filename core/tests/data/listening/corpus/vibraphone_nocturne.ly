\version "2.24.0"
% A two-page nocturne for vibraphone in 3/4 in E-flat major, F4 to
% E-flat 6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key es \major
  es''4 g''4 bes''4 | as''4. g''8 f''4 | g''4 es''4 c''4 | bes'2. | \break
  c''4 es''4 as''4 | g''4 f''4 es''4 | d''4 f''4 bes''4 | g''2. | \break
  as''4 c'''4 as''4 | g''4 bes''4 g''4 | f''4 d''4 bes'4 | es''2. | \pageBreak
  g'4 bes'4 es''4 | d''4. c''8 bes'4 | c''4 as'4 f'4 | g'2. | \break
  bes'4 es''4 g''4 | as''4 f''4 d''4 | es''4 c''4 as'4 | bes'2 f''4 | \break
  g''4 bes''4 es'''4 | d'''4 bes''4 as''4 | g''4 f''4 d''4 | es''2. |
  \bar "|."
}
\layout { }
}
