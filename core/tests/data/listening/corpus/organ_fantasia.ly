\version "2.24.0"
% A two-page fantasia for church organ in 4/4 in D minor, in held four-part
% chords on one staff, A2 to B-flat 4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \minor
  <d f a d'>2 <d g bes d'>2 | <cis e a cis'>1 | <d f a d'>2 <bes, d f bes>2 | <a, cis e a>1 | \break
  <f a c' f'>2 <g bes d' g'>2 | <a c' e' a'>2 <f a d' f'>2 | <g bes d' g'>2 <a cis' e' a'>2 | <d f a d'>1 | \break
  <bes, d f bes>2 <c e g c'>2 | <f a c' f'>2 <d f a d'>2 | <g bes d' g'>2 <e g cis' e'>2 | <a cis' e' a'>1 | \pageBreak
  <d f a d'>2 <f a d' f'>2 | <g bes d' g'>2 <e g c' e'>2 | <f a c' f'>2 <c e g c'>2 | <f a c' f'>1 | \break
  <bes d' f' bes'>2 <a c' f' a'>2 | <g bes d' g'>2 <f a d' f'>2 | <e g bes e'>2 <a cis' e' g'>2 | <d f a d'>1 | \break
  <g bes d' g'>2 <e g bes e'>2 | <f a d' f'>2 <d f a d'>2 | <bes, d g bes>2 <a, cis e a>2 | <d f a d'>1 |
  \bar "|."
}
\layout { }
\midi { }
}
