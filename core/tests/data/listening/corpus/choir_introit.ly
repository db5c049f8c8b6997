\version "2.24.0"
% A two-page introit for choir on "aah" in 4/4 in G major, in four-part
% chords on one staff, G2 to B4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  <g b d' g'>2 <e g c' g'>2 | <d a d' fis'>2 <g b d' g'>2 | <c g c' e'>4 <d fis a d'>4 <e g b e'>4 <c e a e'>4 | <d fis a d'>1 | \break
  <g b d' b'>2 <a c' e' a'>2 | <b d' fis' b'>2 <e b e' g'>2 | <a c' e' a'>4 <fis a d' a'>4 <g b d' g'>4 <d a d' fis'>4 | <g b d' g'>1 | \break
  <e g b e'>2 <c g c' e'>2 | <a, e a c'>2 <d fis a d'>2 | <g b e' g'>4 <e g c' g'>4 <d fis a fis'>4 <d fis c' e'>4 | <g, d g b>1 | \pageBreak
  <g b d' g'>2 <c g c' e'>2 | <d a d' fis'>2 <e b e' g'>2 | <c g c' e'>4 <a, e a c'>4 <d fis a d'>4 <d fis c' d'>4 | <g b d' b'>1 | \break
  <e b e' g'>2 <b, fis b d'>2 | <c g c' e'>2 <g b d' g'>2 | <a, e a c'>4 <d fis a d'>4 <b, d g d'>4 <e g b e'>4 | <a, e a cis'>1 | \break
  <d fis a d'>2 <g b d' g'>2 | <c g c' e'>2 <a, e a c'>2 | <d a d' fis'>4 <g b d' g'>4 <d fis c' a'>4 <d fis c' fis'>4 | <g, d g b>1 |
  \bar "|."
}
\layout { }
}
