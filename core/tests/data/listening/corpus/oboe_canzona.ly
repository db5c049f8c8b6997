\version "2.24.0"
% A two-page canzona for oboe in 3/4 in F major, F4 to B-flat 5, slow; its
% first page closes on C5 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key f \major
  c''4 f''4 e''8 d''8 | c''2 a'4 | bes'4 d''4 c''8 bes'8 | a'2. | \break
  f'4 a'4 c''4 | d''4. e''8 f''4 | e''8 d''8 c''4 bes'4 | a'2 g'4 | \break
  a'4 c''4 f''4 | e''4 g''4 bes''4 | a''8 g''8 f''4 e''4 | c''4 c''2 | \pageBreak
  d''4 f''4 d''4 | c''4 a'4 f'4 | g'4 bes'4 d''4 | c''2. | \break
  a'4 bes'8 c''8 d''4 | g'4 a'8 bes'8 c''4 | f'4 g'8 a'8 bes'4 | a'2 g'4 | \break
  c''4 f''4 a''4 | g''8 f''8 e''4 d''4 | c''4 bes'4 g'4 | f'2. |
  \bar "|."
}
\layout { }
}
