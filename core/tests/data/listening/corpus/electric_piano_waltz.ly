\version "2.24.0"
% A two-page waltz for electric piano in 3/4 in B-flat major, in chords
% under a melody on one staff, A3 to G5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key bes \major
  <bes d' f'>2 bes'4 | <bes d' f' d''>2 c''4 | <a c' es' c''>2 a'4 | <bes d' f' bes'>2. | \break
  <g bes es' g'>2 bes'4 | <g bes es' es''>2 d''4 | <a c' f' c''>2 bes'4 | <a c' f' a'>2 f'4 | \break
  <bes d' g'>2 bes'4 | <c' es' g' es''>2 d''4 | <a c' f' c''>4 d''4 es''4 | <f' a' c'' f''>2 es''4 | \pageBreak
  <bes d' f' d''>2 bes'4 | <bes es' g' g''>2 f''4 | <a c' es' es''>2 c''4 | <bes d' f' d''>2. | \break
  <g bes d' bes'>2 a'4 | <g c' es' g'>2 es''4 | <a c' f' es''>4 d''4 c''4 | <bes d' f' bes'>2 f'4 | \break
  <bes es' g'>2 bes'4 | <c' es' a'>2 c''4 | <d' f' bes' d''>4 <c' es' a' c''>4 <c' es' f' a'>4 | <bes d' f' bes'>2. |
  \bar "|."
}
\layout { }
}
