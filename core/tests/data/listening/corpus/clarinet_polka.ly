\version "2.24.0"
% A fast two-page polka for clarinet in 2/4 in F major, written at concert
% pitch, E4 to B-flat 5; its first page closes on F4 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key f \major
  c''8 a'8 f'8 a'8 | c''4 f''4 | e''8 d''8 c''8 bes'8 | a'4 c''4 | \break
  d''8 bes'8 g'8 bes'8 | d''4 g''4 | f''8 e''8 d''8 c''8 | bes'4 g'4 | \break
  a'8 c''8 f''8 a''8 | g''8 e''8 c''8 bes'8 | a'8 g'8 e'8 g'8 | f'4 f'4 | \pageBreak
  f''8 e''8 f''8 g''8 | a''4 f''4 | d''8 c''8 d''8 e''8 | f''4 d''4 | \break
  c''8 bes'8 a'8 g'8 | f'8 a'8 c''8 f''8 | e''8 g''8 bes''8 g''8 | e''4 c''4 | \break
  a'8 c''8 f''8 a''8 | g''8 e''8 c''8 e''8 | f''8 c''8 a'8 c''8 | f'4 r4 |
  \bar "|."
}
\layout { }
}
