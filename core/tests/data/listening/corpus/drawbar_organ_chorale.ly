\version "2.24.0"
% A two-page chorale for drawbar organ in 6/2 (two beats of three
% halves) in B-flat major, in three-note chords, B-flat3 to E-flat5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3 6/2 \key bes \major
  <d' f' bes'>2 <es' g' bes'> <f' a' c''> <f' bes' d''>1. | <es' g' c''>2 <d' f' bes'> <c' f' a'> <d' f' bes'>1. | \break
  <bes d' g'>2 <c' es' g'> <d' f' a'> <es' g' bes'>1 <d' f' bes'>2 | <c' f' a'>2 <d' f' bes'> <es' g' c''> <f' a' c''>1. | \break
  <f' bes' d''>2 <g' bes' es''> <f' a' c''> <d' f' bes'>1 <es' g' c''>2 | <f' a' c''>2 <es' a' c''> <d' f' bes'> <c' f' a'>1. | \pageBreak
  <d' g' bes'>2 <es' g' c''> <f' bes' d''> <g' bes' es''>1 <f' bes' d''>2 | <es' a' c''>2 <d' f' bes'> <c' es' a'> <d' f' bes'>1. | \break
  <f' a' d''>2 <f' bes' d''> <es' g' c''> <d' g' bes'>1 <c' f' a'>2 | <bes d' g'>2 <c' es' a'> <d' f' bes'> <es' g' c''>1. | \break
  <f' bes' d''>2 <es' g' c''> <d' f' bes'> <es' g' c''>1 <f' a' c''>2 | <d' f' bes'>2 <c' f' a'> <c' es' a'> <d' f' bes'>1. |
  \bar "|."
}
\layout { }
}
