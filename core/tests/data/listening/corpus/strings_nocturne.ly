\version "2.24.0"
% A two-page nocturne for string ensemble in 4/4 in F major, in four-part
% chords on one staff, F2 to C5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  <f a c' f'>2 <f bes d' f'>2 | <e g c' e'>2 <f a c' f'>2 | <d f bes d'>4 <c f a c'>4 <bes, d f bes>4 <c e g c'>4 | <f a c' f'>1 | \break
  <a c' f' a'>2 <bes d' g' bes'>2 | <c' e' g' c''>2 <a c' f' a'>2 | <g bes d' g'>4 <a c' f' a'>4 <bes d' g' bes'>4 <g c' e' g'>4 | <c e g c'>1 | \break
  <d f a d'>2 <bes, d g bes>2 | <c e g c'>2 <a, c f a>2 | <bes, d f bes>4 <g, bes, e g>4 <a, c f a>4 <c e g bes>4 | <c e g c'>1 | \pageBreak
  <f a c' f'>2 <a c' f' a'>2 | <bes d' f' bes'>2 <g bes e' g'>2 | <a c' f' a'>4 <g bes d' g'>4 <f a c' f'>4 <e g c' e'>4 | <d f a d'>1 | \break
  <bes, d f bes>2 <c f a c'>2 | <d f bes d'>2 <c e g c'>2 | <a, c f a>4 <bes, d g bes>4 <c e g c'>4 <c e g bes>4 | <f a c' f'>1 | \break
  <d f a d'>2 <bes, d g bes>2 | <c f a c'>2 <c e g c'>2 | <bes, d f bes>4 <a, c f a>4 <g, c e g>4 <c e g bes>4 | <f, c f a>1 |
  \bar "|."
}
\layout { }
\midi { }
}
