\version "2.24.0"
% A two-page nocturne for synth strings in 17/4 (four, four, four, three
% and two quarters) in D-flat major, slow, in long held notes, D-flat4 to
% E-flat5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4,4,4,3,2 17/4 \key des \major
  f'1 as'1 des''1 c''2. bes'2 | as'1 ges'2 f'2 es'1 f'2. as'2 | \break
  bes'1 des''2 c''2 bes'1 as'2. ges'2 | f'1. es'2 des'1 es'2. f'2 | \break
  as'1 c''1 es''1 des''2. c''2 | bes'1 as'2 ges'2 f'1 f'2. es'2 | \pageBreak
  des'1 f'1 as'1 bes'2. c''2 | des''1 es''2 des''2 c''1 bes'2. as'2 | \break
  ges'1 bes'2 des''2 c''1 bes'2. as'2 | f'1. ges'2 as'1 bes'2. c''2 | \break
  des''1 c''2 bes'2 as'1 ges'2. es'2 | f'1 es'1 des'1~ des'2.~ des'2 |
  \bar "|."
}
\layout { }
}
