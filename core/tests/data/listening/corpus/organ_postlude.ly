\version "2.24.0"
% A two-page postlude for church organ in 4/4 in C major, in four-part
% chords on one staff, B2 to E5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key c \major
  <c' e' g' c''>2 <c' f' a' c''>4 <b d' g' d''>4 | <c' e' g' e''>2 <b d' g' d''>2 | <a c' e' c''>4 <f a d' a'>4 <g c' e' g'>4 <g b d' f'>4 | <g b d' g'>1 | \break
  <c' e' g' c''>2 <a c' e' a'>2 | <f a c' f'>4 <g b d' g'>4 <a c' f' a'>4 <b d' g' b'>4 | <f a d' a'>2 <g b d' g'>2 | <g c' e' c''>1 | \break
  <e g c' e'>2 <e a c' e'>4 <d fis a d'>4 | <d g b d'>2 <e g c' e'>4 <fis a d' fis'>4 | <g b d' g'>4 <e a c' e'>4 <d fis a d'>4 <d fis a c'>4 | <d g b d'>1 | \pageBreak
  <d g b g'>2 <c e g g'>2 | <c f a f'>4 <c e g e'>4 <b, d g d'>4 <c e g c'>4 | <f a c' f'>2 <g b d' f'>2 | <e g c' e'>1 | \break
  <a c' e' a'>2 <f a d' a'>2 | <g c' e' g'>4 <f a c' f'>4 <e g c' e'>4 <d f b d'>4 | <c e a c'>2 <d f a d'>2 | <b, d g b>1 | \break
  <c e g c'>2 <f a c' f'>2 | <e g c' g'>2 <f a d' a'>2 | <g c' e' c''>2 <g b d' b'>2 | <c' e' g' c''>1 |
  \bar "|."
}
\layout { }
}
