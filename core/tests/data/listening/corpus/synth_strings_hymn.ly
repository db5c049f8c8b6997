\version "2.24.0"
% A two-page hymn for synth strings in 22/4 (four, four, four, four,
% three and three quarters) in E-flat major, in three-note chords, A-flat3
% to F5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4,4,4,4,3,3 22/4 \key es \major
  <es' g' bes'>2 <es' g' bes'>2 <f' as' c''>2 <es' g' bes'>2 <d' f' bes'>1 <es' g' c''>2 <f' as' d''>2 <g' bes' es''>2. <f' as' d''>2 <es' g' c''>4 | <as c' f'>2 <bes d' f'>2 <c' es' g'>1 <bes es' g'>1 <as c' es'>2 <bes d' as'>2 <es' g' bes'>2. <d' f' bes'>2. | \break
  <es' g' bes'>2 <g' bes' es''>2 <as' c'' f''>2 <g' bes' es''>2 <f' bes' d''>1 <es' as' c''>2 <d' f' bes'>2 <es' g' bes'>2 <es' as' c''>4 <d' f' bes'>2. | <c' es' as'>2 <bes d' f'>2 <c' es' g'>2 <d' f' as'>2 <es' g' bes'>1 <c' f' as'>2 <bes d' f'>2 <bes es' g'>2. <bes d' f'>2. | \pageBreak
  <es' g' bes'>2 <f' as' c''>2 <g' bes' es''>1 <as' c'' f''>2 <g' bes' es''>2 <f' as' d''>2 <es' g' c''>2 <d' f' bes'>2. <es' g' bes'>2 <f' as' c''>4 | <c' es' as'>2 <c' f' as'>2 <bes d' f'>1 <bes es' g'>2 <c' es' as'>2 <d' f' bes'>2 <es' g' bes'>2 <f' as' c''>2. <d' f' bes'>2. | \break
  <g' bes' es''>2 <f' as' d''>2 <es' g' c''>2 <d' f' bes'>2 <c' es' as'>1 <d' f' bes'>2 <es' g' bes'>2 <f' as' c''>2 <es' g' c''>4 <d' f' bes'>2. | <es' g' bes'>2 <c' es' as'>2 <bes d' f'>1 <c' es' g'>2 <as c' f'>2 <bes d' f'>1 <bes es' g'>2. <bes es' g'>2. |
  \bar "|."
}
\layout { }
}
