\version "2.24.0"
% A two-page serenade for soprano saxophone in 4/4 in F major, written as
% it sounds, E4 to G5, whose first page closes on C5 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  c''4 a'8 bes'8 c''4 f''4 | e''4 d''8 c''8 bes'2 | a'4 bes'8 c''8 d''4 c''4 | a'2 g'2 | \break
  f'4 a'8 c''8 f''4 e''8 d''8 | c''4 bes'4 a'4 g'4 | bes'4 d''8 c''8 bes'4 a'4 | g'1 | \break
  a'4 c''8 d''8 e''4 f''4 | g''4 f''8 e''8 d''4 e''4 | f''4 e''8 d''8 c''4 bes'4 | c''1 | \pageBreak
  d''4 c''8 bes'8 a'4 d''4 | c''4 bes'8 a'8 g'2 | bes'4 a'8 g'8 f'4 e'4 | f'2 a'2 | \break
  c''4 f''8 e''8 d''4 c''4 | bes'4 d''4 g''2 | f''4 e''8 d''8 c''4 a'4 | bes'2 g'2 | \break
  a'4 c''8 f''8 e''4 d''4 | c''4 a'4 bes'4 g'4 | f'4 a'4 g'4 e'4 | f'1 |
  \bar "|."
}
\layout { }
}
