\version "2.24.0"
% A two-page serenade for alto saxophone in 4/4 in F major, written as it
% sounds, C4 to A5, leaping from C4 to F5 near its first page's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  c'4 f'8 g'8 a'4 c''4 | bes'4 a'8 g'8 f'2 | g'4 a'8 bes'8 c''4 d''4 | c''2. r4 | \break
  a'4 c''8 d''8 f''4 d''4 | c''4 a'4 g'2 | bes'4 g'4 e'4 c'4 | f'2. r4 | \break
  d'4 f'8 a'8 d''4 c''4 | bes'4 g'4 e'4 f'8 g'8 | a'4 c'4 f''2 | e''2 c''2 | \pageBreak
  f''4 e''8 d''8 c''4 a'4 | bes'4 d''4 c''2 | a'4 f'8 g'8 a'4 bes'4 | g'2. r4 | \break
  c''4 d''8 e''8 f''4 g''4 | a''4 g''8 f''8 e''4 d''4 | c''4 bes'4 a'4 g'4 | a'2. r4 | \break
  f'4 a'8 c''8 f''4 e''4 | d''4 bes'4 g'4 e'4 | f'4 a'4 g'4 e'4 | f'1 |
  \bar "|."
}
\layout { }
}
