\version "2.24.0"
% A two-page chorale for electric piano in 4/4 in G major, in four-part
% chords on one staff, G3 to G5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  <g b d' g'>4 <g c' e' g'>4 <fis a d' a'>4 <g b d' b'>4 | <a c' e' c''>4 <g b d' b'>4 <a c' fis' a'>2 | <b d' g' d''>4 <c' e' g' c''>4 <b d' g' b'>4 <a d' fis' a'>4 | <g b d' g'>1 | \break
  <b d' g' b'>4 <c' e' a' c''>4 <d' fis' a' d''>4 <c' e' g' e''>4 | <b d' g' d''>4 <a c' fis' c''>4 <b d' g' b'>2 | <c' e' g' c''>4 <a c' e' a'>4 <b d' fis' b'>4 <a cis' e' a'>4 | <a d' fis' a'>1 | \break
  <b d' fis' d''>4 <a d' fis' a'>4 <b d' g' b'>4 <c' e' g' c''>4 | <d' fis' a' d''>4 <c' e' a' c''>4 <b d' g' b'>4 <a c' e' a'>4 | <g c' e' g'>4 <a c' fis' a'>4 <b d' g' b'>4 <a d' fis' a'>4 | <g b d' g'>1 | \pageBreak
  <g b e' g'>4 <a c' e' a'>4 <b d' g' b'>4 <c' e' g' c''>4 | <b d' g' d''>4 <b e' g' e''>4 <a d' fis' d''>2 | <g c' e' c''>4 <g b d' b'>4 <a c' e' a'>4 <fis a d' a'>4 | <g b d' g'>1 | \break
  <c' e' g' e''>4 <b d' g' d''>4 <a c' fis' c''>4 <b d' g' b'>4 | <a c' e' a'>4 <g b e' g'>4 <fis a d' fis'>2 | <g b e' g'>4 <a c' e' a'>4 <b d' fis' b'>4 <c' e' fis' c''>4 | <b d' fis' b'>1 | \break
  <b d' g' d''>4 <c' e' g' e''>4 <d' fis' a' fis''>4 <d' g' b' g''>4 | <c' e' a' e''>4 <b d' g' d''>4 <a c' fis' c''>2 | <b d' g' b'>4 <c' e' g' c''>4 <a d' fis' a'>4 <a c' fis' a'>4 | <g b d' g'>1 |
  \bar "|."
}
\layout { }
\midi { }
}
