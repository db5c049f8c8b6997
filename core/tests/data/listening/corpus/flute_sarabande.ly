\version "2.24.0"
% A two-page sarabande for flute in 3/4 in D minor, D4 to A5, slow, whose
% first page closes on A4 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key d \minor
  d''4 f''4. e''8 | d''2 a'4 | bes'4 a'4. g'8 | f'2. | \break
  a'4 d''4. e''8 | f''2 d''4 | g''4 f''4. e''8 | cis''2. | \break
  d''4 e''4. f''8 | e''2 cis''4 | d''4 bes'4 g'4 | a'2. | \pageBreak
  f''4 a''4. g''8 | f''2 e''4 | d''4 e''4. f''8 | e''2. | \break
  c''4 f''4. e''8 | d''2 bes'4 | g''4 e''4. cis''8 | d''2. | \break
  a'4 f''4. e''8 | d''2 g'4 | f'4 e'4. d'8 | d'2. |
  \bar "|."
}
\layout { }
}
