\version "2.24.0"
% A fast two-page branle for alto recorder in 2/4 in F major, written as it
% sounds, F4 to A5; near its first page's end it leaps from F4 to A5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key f \major
  f'8 a'8 c''8 a'8 | bes'8 g'8 c''8 bes'8 | f'8 g'8 a'8 bes'8 | c''4 a'4 | \break
  d''8 c''8 bes'8 a'8 | g'8 a'8 bes'8 g'8 | a'8 c''8 bes'8 g'8 | f'4 r4 | \break
  c''8 a'8 f'8 a'8 | bes'8 d''8 c''8 bes'8 | f'8 a''8 g''8 f''8 | e''4 c''4 | \pageBreak
  f''8 e''8 d''8 c''8 | bes'8 c''8 d''8 bes'8 | a'8 c''8 f''8 c''8 | d''4 bes'4 | \break
  g'8 bes'8 d''8 bes'8 | c''8 a'8 f'8 a'8 | g'8 a'8 bes'8 g'8 | a'4 c''4 | \break
  a'8 c''8 f''8 c''8 | d''8 bes'8 g'8 bes'8 | a'8 c''8 bes'8 g'8 | f'4 r4 |
  \bar "|."
}
\layout { }
\midi { }
}
