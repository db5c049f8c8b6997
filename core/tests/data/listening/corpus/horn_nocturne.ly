\version "2.24.0"
% A two-page nocturne for French horn in 4/4 in F major, written as it
% sounds, C4 to F5, whose first page closes on A4 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  c'4 f'4 a'4 c''4 | bes'2 a'4 g'4 | f'4 a'4 g'4 e'4 | f'2. r4 | \break
  a'4 c''4 d''4 c''4 | bes'4 g'4 e'4 g'4 | a'4 f'4 d'4 e'4 | c'2. r4 | \break
  f'4 g'4 a'4 bes'4 | c''2 d''4 c''4 | bes'4 a'4 g'4 bes'4 | a'1 | \pageBreak
  d''4 c''4 bes'4 a'4 | g'2 bes'4 d''4 | c''4 a'4 f'4 a'4 | g'2. r4 | \break
  c''4 d''4 es''4 d''4 | c''4 bes'4 a'4 g'4 | f'4 e'4 d'4 e'4 | f'2 c'2 | \break
  f'4 a'4 c''4 f''4 | e''4 d''4 c''4 bes'4 | a'4 g'4 f'4 e'4 | f'1 |
  \bar "|."
}
\layout { }
}
