\version "2.24.0"
% A two-page vespers for choir on "aah" in 4/4 in D minor, in four-part
% chords on one staff, B-flat 2 to A4, slow, whose first page closes on a
% chord held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \minor
  <d f a d'>2 <c f a c'>2 | <bes, d f bes>2 <c e g c'>2 | <d f a d'>4 <e g bes e'>4 <f a c' f'>2 | <e a cis' e'>1 | \break
  <f a c' f'>2 <e g c' e'>2 | <d f bes d'>2 <c f a c'>2 | <bes, d g bes>4 <c e g c'>4 <d f a d'>2 | <c f a c'>1 | \break
  <d f bes d'>2 <e g c' e'>2 | <f a d' f'>2 <e a c' e'>2 | <d g bes d'>4 <e g cis' e'>4 <f a d' f'>4 <d f a d'>4 | <e a cis' e'>1 | \pageBreak
  <d f a d'>2 <d g bes d'>2 | <c f a c'>2 <c e g c'>2 | <bes, d f bes>4 <c f a c'>4 <d f bes d'>2 | <c e g c'>1 | \break
  <f a c' f'>2 <g bes d' g'>2 | <a c' f' a'>2 <g c' e' g'>2 | <f a d' f'>4 <e a c' e'>4 <d f bes d'>2 | <e a cis' e'>1 | \break
  <f a d' f'>2 <d g bes d'>2 | <e g bes e'>2 <f a d' f'>2 | <d g bes d'>4 <e a cis' e'>4 <e g cis' e'>2 | <d f a d'>1 |
  \bar "|."
}
\layout { }
}
