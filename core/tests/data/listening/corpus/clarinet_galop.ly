\version "2.24.0"
% A two-page galop for clarinet in 2/4 in F major, fast, written as it
% sounds, C4 to G5; near its first page's end it leaps from D4 to G5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key f \major
  c''8 a'8 f'8 a'8 | c''8 f''8 e''8 d''8 | c''8 bes'8 a'8 g'8 | f'4 c'4 | \break
  d'8 f'8 a'8 d''8 | c''8 a'8 f'8 a'8 | bes'8 g'8 e'8 g'8 | c''4 c'4 | \break
  f'8 a'8 c''8 f''8 | e''8 g''8 f''8 e''8 | d'4 g''4 | c''4 r4 | \pageBreak
  a'8 bes'8 c''8 d''8 | c''8 a'8 f'8 a'8 | g'8 a'8 bes'8 g'8 | a'4 f'4 | \break
  bes'8 d''8 f''8 d''8 | c''8 a'8 f'8 c''8 | bes'8 g'8 e'8 c'8 | f'4 a'4 | \break
  c''8 a'8 f'8 a'8 | d''8 bes'8 g'8 bes'8 | a'8 c''8 g'8 e'8 | f'4 r4 |
  \bar "|."
}
\layout { }
}
