\version "2.24.0"
% A two-page compline for choir on "aah" in 4/4 in G major, in four-part
% chords on one staff, G2 to G4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  <g b d' g'>2 <e b e' g'>2 | <c e g c'>2 <d fis a d'>2 | <e g b e'>4 <c e a c'>4 <d g b d'>4 <d fis a d'>4 | <g b d' g'>1 | \break
  <c e g e'>2 <d g b d'>2 | <e g c' e'>2 <d fis a fis'>2 | <g b d' g'>4 <e g c' e'>4 <c e a e'>4 <d fis a d'>4 | <d g b d'>1 | \break
  <e g b e'>2 <c e a c'>2 | <d fis a d'>2 <b, d g b>2 | <c e g c'>4 <a, e a c'>4 <d fis a c'>4 <d fis a d'>4 | <g b d' g'>2 <g b d' g'>2 | \pageBreak
  <e g b e'>2 <c e a e'>2 | <d g b d'>2 <d fis a d'>2 | <e g c' e'>4 <d g b d'>4 <c e a c'>4 <b, d g b>4 | <a, e a c'>1 | \break
  <c e g e'>2 <d fis a fis'>2 | <g b d' g'>2 <e g b g'>2 | <c e a e'>4 <d fis a d'>4 <b, d g d'>4 <c e g c'>4 | <d fis a d'>1 | \break
  <g b d' g'>2 <e g c' e'>2 | <c e a c'>2 <d g b d'>2 | <c e g c'>4 <d g b d'>4 <d fis a c'>2 | <g, d g b>1 |
  \bar "|."
}
\layout { }
}
