\version "2.24.0"
% A two-page berceuse for piano in 3/4 in E-flat major, a melody in
% chords of three, G3 to F5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key es \major
  <es' g' bes'>4 <es' g' bes'>8 <es' aes' c''>8 <es' g' bes'>4 | <d' f' aes'>2 <bes d' f'>4 | <c' es' aes'>4 <es' aes' c''>4 <f' aes' d''>4 | <g' bes' es''>2. | \break
  <bes d' g'>4 <c' es' aes'>4 <d' f' bes'>4 | <es' aes' c''>2 <c' f' a'>4 | <d' f' bes'>4 <c' f' a'>4 <d' f' bes'>4 | <bes d' f'>2. | \break
  <es' g' es''>4 <d' f' d''>4 <c' es' c''>4 | <bes d' bes'>2 <aes c' f'>4 | <g bes es'>4 <aes c' f'>4 <bes d' aes'>4 | <g bes es'>2. | \pageBreak
  <g' bes' es''>4 <aes' c'' es''>4 <g' bes' es''>4 | <f' aes' d''>2 <es' g' c''>4 | <d' f' bes'>4 <es' g' c''>4 <f' aes' d''>4 | <es' g' es''>2. | \break
  <c' es' aes'>4 <c' f' aes'>4 <d' f' bes'>4 | <es' g' c''>2 <es' aes' c''>4 | <d' g' b'>4 <es' g' c''>4 <d' f' aes'>4 | <d' f' bes'>2. | \break
  <es' g' bes'>4 <es' aes' c''>4 <f' aes' d''>4 | <g' bes' es''>2 <aes' c'' f''>4 | <g' bes' es''>4 <f' aes' d''>4 <d' f' bes'>4 | <es' g' es''>2. |
  \bar "|."
}
\layout { }
}
