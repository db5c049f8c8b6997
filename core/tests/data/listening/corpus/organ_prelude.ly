\version "2.24.0"
% A two-page prelude for church organ in 4/4 in G major, in held
% four-part chords on one staff, G2 to B4; its first page closes on a G
% major chord held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  <g b d' g'>2 <g c' e' g'>2 | <fis a d' a'>1 | <e g b g'>2 <c e g e'>2 | <d fis a d'>1 | \break
  <g b d' b'>2 <e a c' a'>2 | <fis a d' a'>2 <d g b g'>2 | <c e a e'>2 <d fis a d'>2 | <g, b, d g>1 | \break
  <b, d g b>2 <c e g c'>2 | <d fis a d'>2 <e g b e'>2 | <c e a c'>2 <d fis a c'>2 | <d g b d'>1 | \pageBreak
  <g b d' g'>2 <a c' e' a'>2 | <b d' g' b'>2 <g c' e' g'>2 | <a c' fis' a'>2 <fis a d' fis'>2 | <g b e' g'>1 | \break
  <e g c' e'>2 <fis a d' fis'>2 | <g b d' g'>2 <e g b e'>2 | <c e a c'>2 <d fis a c'>2 | <b, d g b>1 | \break
  <c e g c'>2 <e g c' e'>2 | <d g b d'>2 <c e a c'>2 | <b, d g d'>2 <d fis a c'>2 | <g, b, d g>1 |
  \bar "|."
}
\layout { }
}
