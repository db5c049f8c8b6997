\version "2.24.0"
% A two-page nocturne for piano in 4/4 in E-flat major, in chords for both
% hands under a melody on one staff, F3 to G5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key es \major
  <g bes es' g'>2 bes'4 as'4 | <as c' f' as'>2 c''4 bes'4 | <bes d' f' as'>4 g'4 <bes d' f' bes'>4 as'4 | <g bes es' g'>1 | \break
  <as c' es' c''>2 es''4 d''4 | <bes es' g' es''>2 g''4 f''4 | <c' es' as' es''>4 c''4 <bes d' f' bes'>4 d''4 | <g bes es' es''>1 | \break
  <as c' f' c''>2 f''4 es''4 | <g bes es' bes'>2 es''4 d''4 | <as c' f' c''>4 bes'4 <as d' f' as'>4 c''4 | <g bes es' bes'>2 <bes d' f' bes'>2 | \pageBreak
  <g bes es' g'>2 bes'4 es''4 | <as c' es' as'>2 c''4 f''4 | <bes d' g' g''>4 f''4 <bes es' g' es''>4 d''4 | <c' es' as' c''>1 | \break
  <as c' f' as'>2 c''4 bes'4 | <g bes es' g'>2 bes'4 as'4 | <f as d' f'>4 g'4 <f as d' as'>4 bes'4 | <g bes es' g'>1 | \break
  <c' es' g' c''>2 es''4 d''4 | <as c' f' c''>2 bes'4 as'4 | <bes d' f' as'>2 <as bes d' f'>2 | <g bes es' es''>1 |
  \bar "|."
}
\layout { }
}
