\version "2.24.0"
% A two-page chorale for synth brass in 10/2 (three, three, two and two
% halves) in B-flat major, slow, in long notes, B-flat3 to E-flat5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,2,2 10/2 \key bes \major
  bes1. d'1 f'2 bes'1 a'2 g'2 | f'1. es'2 d'2 c'2 d'1 bes1 | \break
  d'1 f'2 bes'1. c''1 d''2 c''2 | bes'1. a'1 g'2 f'1 f'1 | \pageBreak
  g'1 a'2 bes'1. c''2 d''2 es''1 | d''1. c''1 bes'2 a'2 g'2 f'1 | \break
  es'1 g'2 f'1 d'2 es'2 c'2 d'2 bes2 | c'1. f'1 a'2 bes'\breve |
  \bar "|."
}
\layout { }
}
