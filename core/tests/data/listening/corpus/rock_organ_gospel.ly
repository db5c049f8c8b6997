\version "2.24.0"
% A two-page gospel song for rock organ in 8/2 (four beats of two halves)
% in G major, in three-note chords, G3 to D5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2,2,2,2 8/2 \key g \major
  <b d' g'>1 <c' e' g'>2 <d' fis' a'>2 <e' g' b'>1. <d' g' b'>2 | <c' e' a'>2 <c' e' g'>2 <b d' g'>1 <a c' fis'>1 <b d' g'>1 | \break
  <d' g' b'>1 <d' fis' a'>2 <c' e' g'>2 <b d' g'>2 <a c' e'>2 <a d' fis'>1 | <g b e'>1. <a c' e'>2 <b d' fis'>1 <b d' g'>1 | \break
  <e' g' c''>1 <d' g' b'>2 <c' fis' a'>2 <b d' g'>1. <c' e' a'>2 | <d' fis' a'>1 <d' g' b'>2 <e' g' c''>2 <d' fis' a'>\breve | \pageBreak
  <g' b' d''>1 <fis' a' d''>2 <e' g' c''>2 <d' g' b'>1. <e' g' c''>2 | <fis' a' d''>1 <e' a' c''>1 <d' g' b'>2 <c' e' a'>2 <d' fis' a'>1 | \break
  <b d' g'>2 <c' e' g'>2 <d' fis' a'>2 <e' g' b'>2 <c' e' a'>1 <d' fis' a'>1 | <e' g' b'>1. <d' g' b'>2 <c' e' a'>1 <b d' g'>1 | \break
  <c' e' a'>1 <c' e' g'>2 <b d' g'>2 <a c' fis'>1. <a d' fis'>2 | <c' e' g'>1 <a d' fis'>1 <b d' g'>\breve |
  \bar "|."
}
\layout { }
}
