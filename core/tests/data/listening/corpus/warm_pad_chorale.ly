\version "2.24.0"
% A two-page chorale for warm pad in 21/4 (4, 4, 4, 3, 3, 3), in three-note chords in G major.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4,4,4,3,3,3 21/4 \key g \major
  <g' b' d''>2 <e' g' c''>2 <fis' a' d''>1 <b d' g'>2 <e' a' c''>2 <e' a' c''>2. <a d' fis'>2 <d' g' b'>4 <g' b' d''>2. | \break
  <b d' g'>2 <e' a' c''>2 <g c' e'>1 <d' fis' a'>2 <e' g' b'>2 <e' a' c''>2. <c' e' a'>2 <fis' a' d''>4 <d' fis' a'>2. | \break
  <e' g' c''>2 <d' g' b'>2 <a c' e'>1 <fis' a' d''>2 <d' g' b'>2 <g c' e'>2. <c' fis' a'>2 <d' g' b'>4 <b d' g'>2. | \break
  <e' a' c''>2 <b e' g'>2 <e' g' c''>1 <d' g' b'>2 <e' a' c''>2 <a d' fis'>2. <e' a' c''>2 <fis' a' d''>4 <fis' a' d''>2. | \break
  <d' g' b'>2 <g c' e'>2 <e' a' c''>1 <a d' fis'>2 <g' b' d''>2 <a c' e'>2. <c' fis' a'>2 <d' g' b'>4 <b d' g'>2. | \break
  <g c' e'>2 <a d' fis'>2 <e' g' b'>1 <c' e' a'>2 <e' a' c''>2 <a d' fis'>2. <a d' fis'>2 <d' fis' a'>4 <a d' fis'>2. | \pageBreak
  <d' g' b'>2 <g c' e'>2 <d' fis' a'>1 <g' b' d''>2 <c' e' a'>2 <c' e' a'>2. <fis' a' d''>2 <b d' g'>4 <g' b' d''>2. | \break
  <g' b' d''>2 <c' e' a'>2 <e' g' c''>1 <d' fis' a'>2 <e' g' b'>2 <e' a' c''>2. <a c' e'>2 <fis' a' d''>4 <a d' fis'>2. | \break
  <c' e' g'>2 <g' b' d''>2 <a c' e'>1 <fis' a' d''>2 <g' b' d''>2 <g c' e'>2. <c' fis' a'>2 <d' g' b'>4 <b d' g'>2. | \break
  <c' e' a'>2 <e' g' b'>2 <c' e' g'>1 <d' g' b'>2 <c' e' a'>2 <fis' a' d''>2. <e' a' c''>2 <a d' fis'>4 <d' fis' a'>2. | \break
  <b d' g'>2 <g c' e'>2 <c' e' a'>1 <fis' a' d''>2 <b d' g'>2 <c' e' a'>2. <fis' a' c''>2 <b d' g'>4 <g' b' d''>2. | \break
  <d' g' b'>2 <e' g' c''>2 <c' e' a'>1 <fis' a' d''>2 <e' a' c''>2 <e' g' c''>2. <fis' a' c''>2 <b d' g'>4 <g' b' d''>2. |
  \bar "|."
}
\layout { }
}
