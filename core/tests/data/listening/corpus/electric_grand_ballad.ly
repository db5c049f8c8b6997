\version "2.24.0"
% A two-page ballad for electric grand piano in 16/4 (four beats of four
% quarters) in E-flat major, in the right hand's three-note chords, B-flat3
% to F5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4,4,4,4 16/4 \key es \major
  <es' g' bes'>2 <es' g' bes'>4 <f' as' c''>4 <g' bes' es''>2. <f' as' d''>4 <es' g' c''>2 <d' f' bes'>2 <es' g' bes'>1 | <c' es' as'>2 <d' f' as'>2 <es' g' bes'>2. <es' as' c''>4 <d' f' bes'>1 <bes d' f'>1 | \break
  <es' g' bes'>2 <g' bes' es''>2 <as' c'' es''>2. <g' bes' es''>4 <f' as' d''>2 <es' g' c''>2 <d' f' bes'>1 | <c' es' g'>2. <c' f' as'>4 <d' f' bes'>2 <es' g' bes'>2 <f' as' c''>1 <f' a' c''>1 | \break
  <d' f' bes'>1 <es' g' bes'>2 <es' as' c''>2 <d' as' bes'>2. <d' f' bes'>4 <es' g' bes'>2 <f' as' c''>2 | <g' bes' es''>2. <f' bes' d''>4 <es' as' c''>2 <d' f' bes'>2 <d' as' bes'>1 <d' f' bes'>1 | \pageBreak
  <es' g' bes'>2 <es' g' bes'>4 <f' as' c''>4 <g' bes' es''>2. <as' c'' es''>4 <bes' d'' f''>2 <as' c'' es''>2 <g' bes' es''>1 | <f' as' c''>2 <es' as' c''>2 <d' f' bes'>2. <es' g' bes'>4 <c' es' as'>1 <d' f' bes'>1 | \break
  <es' g' c''>2 <es' g' bes'>2 <es' as' c''>2. <es' g' bes'>4 <d' f' as'>2 <es' g' bes'>2 <f' as' c''>1 | <g' bes' es''>2. <f' as' d''>4 <es' g' c''>2 <d' f' bes'>2 <c' es' as'>1 <d' f' as'>1 | \break
  <es' g' bes'>1 <c' es' as'>2 <d' f' as'>2 <es' g' bes'>2. <es' as' c''>4 <d' f' bes'>2 <d' f' as'>2 | <es' g' bes'>2 <as' c'' es''>2 <g' bes' es''>2 <f' as' d''>2 <es' g' bes'>\breve |
  \bar "|."
}
\layout { }
}
