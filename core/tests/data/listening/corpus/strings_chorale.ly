\version "2.24.0"
% A two-page chorale for string ensemble in 4/4 in E-flat major, in
% four-part chords on one staff, E-flat 3 to G5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key es \major
  <es' g' bes' es''>2 <c' g' c'' es''>2 | <bes g' bes' d''>2 <bes f' bes' d''>2 | <c' es' aes' c''>4 <d' f' bes' d''>4 <es' g' bes' es''>4 <c' f' aes' c''>4 | <bes d' f' bes'>1 | \break
  <g bes es' g'>2 <aes c' es' aes'>2 | <bes d' f' bes'>2 <es' g' bes' es''>2 | <c' es' aes' c''>4 <bes es' g' bes'>4 <aes c' f' aes'>4 <bes d' f' aes'>4 | <es' g' bes' es''>1 | \break
  <g' bes' es'' g''>2 <f' bes' d'' f''>2 | <es' aes' c'' es''>2 <d' f' bes' d''>2 | <c' es' g' c''>4 <aes c' f' aes'>4 <bes d' f' bes'>4 <bes d' aes' bes'>4 | <es g bes es'>1 | \pageBreak
  <es' g' bes' es''>2 <d' g' bes' d''>2 | <c' es' g' c''>2 <bes d' f' bes'>2 | <aes c' es' aes'>4 <bes d' f' bes'>4 <c' es' g' c''>4 <d' f' aes' d''>4 | <es' g' bes' es''>1 | \break
  <c' f' aes' c''>2 <d' f' bes' d''>2 | <es' g' c'' es''>2 <f' aes' c'' f''>2 | <g' bes' es'' g''>4 <f' aes' d'' f''>4 <es' g' c'' es''>4 <d' f' bes' d''>4 | <c' es' aes' c''>1 | \break
  <bes es' g' bes'>2 <aes c' f' aes'>2 | <g bes es' g'>2 <aes c' es' c''>2 | <bes es' g' bes'>4 <bes d' f' aes'>4 <bes d' f' bes'>4 <bes d' f' aes'>4 | <es' g' bes' es''>1 |
  \bar "|."
}
\layout { }
}
