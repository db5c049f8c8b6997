\version "2.24.0"
% A two-page harmonium hymn in 3/4 in E-flat minor, slow, its first
% page closing on B-flat4 held and then played again.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key es \minor
  es'4 ges' bes' | as'4 ges' f' | ges'2 es'4 | bes2. | \break
  es'4 f' ges' | as'2 bes'4 | ces''4 bes' as' | bes'2. | \break
  es''4 des'' ces'' | bes'4 as' ges' | f'4 ges' as' | bes'2 bes'4 | \pageBreak
  ces''4 bes' as' | ges'4 f' es' | d'4 es' f' | ges'2. | \break
  as'4 bes' ces'' | des''2 es''4 | ges''4 f'' es'' | des''2. | \break
  ces''4 bes' as' | ges'4 as' f' | es'4 ges' f' | es'2. |
  \bar "|."
}
\layout { }
}
