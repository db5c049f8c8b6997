\version "2.24.0"
% A two-page canzonetta for piano in 3/4 in F major, in chords under a
% melody on one staff, D3 to G5, whose melody leaps from C4 to F5 near its
% first page's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key f \major
  <f a c''>4 <f a a'>4 <f a c''>4 | <e g bes'>4 <e g c''>4 <e g d''>4 | <f a c''>2 <f a f'>4 | <c e g'>2. | \break
  <a c' f''>4 <a c' e''>4 <a c' d''>4 | <bes d' c''>2 <bes d' bes'>4 | <g c' a'>4 <g c' g'>4 <g bes e'>4 | <a c' f'>2. | \break
  <bes d' f'>4 <bes d' bes'>4 <bes d' d''>4 | <a c' c''>2 <a c' a'>4 | <g bes c'>4 <a c' f''>2 | <g c' e''>2. | \pageBreak
  <a c' f''>4 <a c' e''>4 <a c' f''>4 | <bes d' g''>2 <bes d' f''>4 | <a c' e''>4 <a c' d''>4 <a c' c''>4 | <bes d' bes'>2. | \break
  <g bes e''>4 <g bes d''>4 <g bes c''>4 | <f a c''>2 <f a a'>4 | <d f bes'>4 <d f a'>4 <d g g'>4 | <e g c''>2. | \break
  <f a c''>4 <f a f''>4 <f a c''>4 | <bes d' d''>2 <bes d' bes'>4 | <g c' a'>4 <g bes g'>4 <g bes e'>4 | <f a c' f'>2. |
  \bar "|."
}
\layout { }
}
