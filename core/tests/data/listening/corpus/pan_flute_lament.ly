\version "2.24.0"
% A two-page pan flute lament in 4/8 in A-flat minor, slow, in eighths
% and dotted figures.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/8 \key as \minor
  es'8 as' ces''4 | bes'8. as'16 ges'8 as' | fes'4 es' | as'8. bes'16 ces''8 des'' | \break
  es''4 ces''8 as' | des''8. ces''16 bes'8 as' | ges'4 bes'8 des'' | ces''4 bes' | \break
  as'8 ces'' es'' ges'' | fes''8. es''16 des''8 ces'' | bes'8 as' ges' bes' | as'4 es' | \pageBreak
  ces''8. des''16 es''8 fes'' | ges''4 fes''8 es'' | des''8. ces''16 bes'8 des'' | es''2 | \break
  as''8 ges'' fes'' es'' | des''8. es''16 fes''8 des'' | ces''4 as'8 ces'' | bes'4 ges' | \break
  fes'8. ges'16 as'8 ces'' | bes'8 ges' es' ges' | as'8. bes'16 ces''8 bes' | as'2 |
  \bar "|."
}
\layout { }
}
