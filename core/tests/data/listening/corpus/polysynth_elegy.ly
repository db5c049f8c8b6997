\version "2.24.0"
% A two-page elegy for polysynth pad in 11/2 (three, three, three and
% two halves) in C minor, slow, in long notes, C4 to E-flat5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,2 11/2 \key c \minor
  c'1. es'1 g'2 c''1. bes'1 | as'1 g'2 f'1. es'2 d'2 es'2 d'1 | \break
  g'1. as'1 bes'2 c''1 d''2 es''1 | d''1 c''2 bes'1. as'2 g'2 f'2 g'1 | \pageBreak
  es''1. d''1 c''2 b'1. c''1 | g'1 as'2 f'1. d'2 es'2 f'2 g'1 | \break
  c''1. bes'1 as'2 g'1 f'2 es'1 | d'1 es'2 f'1. d'1. c'1 |
  \bar "|."
}
\layout { }
}
