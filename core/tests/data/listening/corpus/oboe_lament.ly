\version "2.24.0"
% A two-page lament for oboe in 3/4 in D minor, slow, D4 to D6; its first
% page closes on A4 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key d \minor
  d'4 f'4 a'4 | bes'2 a'4 | g'4 f'4 e'4 | f'2. | \break
  a'4 c''4 e''4 | f''2 e''4 | d''4 c''4 bes'4 | c''2. | \break
  bes'4 a'4 g'4 | f'4 e'4 d'4 | e'4 g'4 cis''4 | a'2. | \pageBreak
  d''4 e''4 f''4 | g''2 f''4 | e''4 d''4 cis''4 | d''2. | \break
  f''4 a''4 d'''4 | c'''2 bes''4 | a''4 g''4 f''4 | e''2. | \break
  d''4 f''4 e''4 | d''2 cis''4 | d''4 a'4 f'4 | d'2. |
  \bar "|."
}
\layout { }
}
