\version "2.24.0"
% A two-page brass section fanfare in 5/2 in C-flat major, in halves and
% quarters, its first page closing on E-flat4 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 5/2 \key ces \major
  ces'2 es' ges' ces'' bes' | as'4 ges' fes' es' des'2 es' ges' | \break
  as'2 ces'' es'' des''4 ces'' bes'2 | as'2 fes' as' ces'' bes' | \break
  ges'4 as' bes' ces'' des''2 bes' ges' | as'2 bes' es' es' es' | \pageBreak
  fes'2 as' ces'' fes'' es'' | des''4 ces'' bes' as' ges'2 bes' des'' | \break
  ces''2 as' fes' ges' as' | bes'4 ces'' des'' es'' fes''2 des'' bes' | \break
  as'2 fes' des' es' ges' | fes'4 es' des' es' ces'1. |
  \bar "|."
}
\layout { }
}
