\version "2.24.0"
% A two-page shakuhachi air in 2/1 in D dorian, slow, in long notes.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/1 \key d \dorian
  d'1 f'2 g'2 | a'1. g'4 f'4 | \break
  g'2. a'4 c''1 | d''1 c''2 a'2 | \break
  g'8 a' g'4 f'2 d'1 | f'2 g'2 a'1 | \pageBreak
  c''1 d''2 f''2 | g''1. f''4 d''4 | \break
  c''2. d''4 f''1 | a''1 g''2 f''2 | \break
  d''8 c'' a'4 g'2 a'1 | a'2 f'2 d'1 |
  \bar "|."
}
\layout { }
}
