\version "2.24.0"
% A two-page minuet for string ensemble in 3/4 in B-flat major, in chords,
% G3 to F5; its second page turns to G minor and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key bes \major
  <d' f' bes'>4 <f' bes' d''>4 <es' g' c''>4 | <d' f' bes'>2 <c' f' a'>4 | <bes d' g'>4 <c' es' a'>4 <d' f' bes'>4 | <c' f' a'>2. | \break
  <d' g' bes'>4 <es' g' c''>4 <f' bes' d''>4 | <g' c'' es''>2 <f' a' c''>4 | <d' bes' d''>4 <es' g' c''>4 <c' f' a'>4 | <d' f' bes'>2. | \break
  <f' a' c''>4 <bes' d'' f''>4 <a' c'' es''>4 | <bes' d''>2 <g' bes'>4 | <es' g' c''>4 <f' a' c''>4 <c' es' a'>4 | <d' f' bes'>2. | \pageBreak
  <bes d' g'>4 <d' g' bes'>4 <c' es' a'>4 | <bes d' g'>2 <a c' fis'>4 | <g bes d' g'>4 <c' es' g'>4 <d' fis' a'>4 | <bes d' g'>2. | \break
  <es' g' bes'>4 <g' bes' es''>4 <f' a' c''>4 | <d' f' bes'>2 <es' g' c''>4 | <f' bes' d''>4 <f' a' c''>4 <es' g' c''>4 | <f' a' c''>2. | \break
  <d' f' bes'>4 <c' f' a'>4 <bes d' g'>4 | <es' g' c''>2 <f' a' c''>4 | <d' f' bes'>4 <c' es' f' a'>4 <f' a' c''>4 | <d' f' bes'>2. |
  \bar "|."
}
\layout { }
}
