\version "2.24.0"
% A two-page pavane for strings in 9/4 in G-flat major, in dotted
% halves, halves and quarters, its first page closing on B-flat4 bowed
% three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 9/4 \key ges \major
  ges'2. bes'2 ces''4 des''2. | es''2 des''4 ces''2 bes'4 as'2. | bes'2. ges'2 as'4 f'2. | \break
  ges'2 as'4 bes'2 ces''4 des''2 es''4 | f''2. es''2 des''4 ces''2. | bes'2 ces''4 des''2 bes'4 ges'2. | \break
  as'2. ces''2 bes'4 as'2. | ges'2 f'4 es'2 f'4 ges'2. | as'2. bes'2 bes'4 bes'2. | \pageBreak
  ces''2. des''2 es''4 f''2. | ges''2 f''4 es''2 des''4 ces''2. | bes'2. des''2 ces''4 bes'2. | \break
  as'2 bes'4 ces''2 des''4 es''2 ces''4 | des''2. bes'2 ges'4 as'2. | f'2 ges'4 as'2 bes'4 ces''2. | \break
  des''2. ces''2 bes'4 as'2. | bes'2 as'4 ges'2 f'4 es'2. | ges'2. des'2. ges'2. |
  \bar "|."
}
\layout { }
}
