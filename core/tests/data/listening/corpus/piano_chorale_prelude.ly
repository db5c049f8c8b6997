\version "2.24.0"
% A two-page chorale prelude for piano in 4/4 in G major, in chords on one
% staff, F-sharp 3 to C5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  <g b d'>2 <fis a d'>4 <e g b>4 | <e g c'>2 <fis a d'>2 | <g b e'>4 <a c' e'>4 <b d' g'>4 <a d' fis'>4 | <g b d' g'>1 | \break
  <b d' g'>4 <c' e' g'>4 <d' fis' a'>4 <b d' g'>4 | <c' e' a'>2 <a d' fis'>2 | <g b e'>4 <a c' fis'>4 <b d' g'>4 <a cis' e'>4 | <a d' fis'>1 | \break
  <d' g' b'>2 <c' e' a'>4 <b d' g'>4 | <a c' fis'>2 <b d' g'>2 | <c' e' a'>4 <b d' g'>4 <a d' fis'>4 <a c' fis'>4 | <b d' g'>1 | \pageBreak
  <g c' e'>2 <a c' fis'>4 <b d' g'>4 | <c' e' a'>2 <b d' g'>2 | <a c' e'>4 <b d' fis'>4 <c' e' g'>4 <a d' fis'>4 | <b e' g'>1 | \break
  <b d' g'>4 <a d' fis'>4 <g b e'>4 <fis a d'>4 | <g c' e'>2 <a c' fis'>2 | <b d' g'>4 <c' e' a'>4 <d' g' b'>4 <c' fis' a'>4 | <d' g' b'>1 | \break
  <e' g' c''>2 <d' g' b'>4 <c' e' a'>4 | <b d' g'>2 <a c' fis'>2 | <g b e'>4 <g c' e'>4 <g b d'>4 <fis a c' d'>4 | <g b d' g'>1 |
  \bar "|."
}
\layout { }
}
