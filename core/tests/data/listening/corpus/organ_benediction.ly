\version "2.24.0"
% A two-page benediction for church organ in 4/4 in G major, in four-part
% chords on one staff, G2 to E5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  <g b d' g'>2 <g c' e' g'>4 <fis a d' a'>4 | <g b d' b'>2 <e g c' c''>2 | <d g b b'>4 <c e g c''>4 <d fis a a'>4 <d fis c' a'>4 | <g, d g b>1 | \break
  <e g b e'>2 <c e a e'>4 <d fis a d'>4 | <g b d' d''>2 <e a c' c''>2 | <fis a d' a'>4 <g b d' g'>4 <a c' e' a'>4 <a cis' e' g'>4 | <d fis a d'>1 | \break
  <b d' g' d''>2 <c' e' g' c''>4 <a d' fis' c''>4 | <b d' g' b'>2 <c' e' a' e''>2 | <d' fis' a' d''>4 <c' e' g' e''>4 <a d' fis' d''>4 <a c' fis' d''>4 | <g b d' g'>1 | \pageBreak
  <g b e' g'>2 <fis a d' a'>4 <e g b g'>4 | <d fis a fis'>2 <g b d' g'>2 | <c e g e'>4 <d g b d'>4 <c e a c'>4 <d fis a c'>4 | <g, b, d g>1 | \break
  <g c' e' c''>2 <a c' fis' a'>4 <b d' g' b'>4 | <c' e' g' c''>2 <a d' fis' d''>2 | <g b e' e''>4 <fis a d' d''>4 <e a cis' cis''>4 <e g cis' a'>4 | <d fis a d'>1 | \break
  <d g b g'>2 <e g c' g'>4 <fis a d' fis'>4 | <g b d' g'>2 <e g c' e'>2 | <d g b d'>4 <c e a e'>4 <d fis a d'>4 <d fis c' d'>4 | <g, d g b>1 |
  \bar "|."
}
\layout { }
}
