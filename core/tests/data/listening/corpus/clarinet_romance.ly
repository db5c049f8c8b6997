\version "2.24.0"
% A two-page romance for clarinet in 4/4 in B-flat major, written as it
% sounds, F3 to E-flat 5, leaping down from D5 to F3 near its first page's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key bes \major
  f4 bes4 d'4 f'4 | g'4 f'8 es'8 d'2 | es'4 c'4 a4 c'4 | bes2. r4 | \break
  d'4 f'8 g'8 a'4 bes'4 | c''4 bes'8 a'8 g'2 | f'4 d'4 es'4 c'4 | d'2. r4 | \break
  bes'4 a'4 g'4 f'4 | es'4 g'4 c''4 es''4 | d''4 f4 bes'4 a'4 | bes'2. r4 | \pageBreak
  g'4 es'4 c'4 es'4 | f'4 a'4 c''2 | bes'4 g'4 a'4 f'4 | g'2. r4 | \break
  a'4 c''8 bes'8 a'4 g'4 | f'4 es'4 d'4 c'4 | bes4 d'4 f'4 a'4 | c''2. r4 | \break
  d''4 bes'4 g'4 es'4 | c'4 f'4 a'4 c''4 | bes'4 f'4 d'4 c'4 | bes1 |
  \bar "|."
}
\layout { }
}
