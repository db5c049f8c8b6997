\version "2.24.0"
% A two-page psalm tune for church organ in 4/4 in G major, in four-part
% chords on one staff, D3 to E5, in phrases of four bars; its first page
% closes on the tonic chord held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  <g b d' g'>4 <g d' g' b'>4 <fis a d' a'>4 <g b d' g'>4 | <e c' g' c''>4 <d b g' b'>4 <d c' fis' a'>2 | <g d' g' b'>4 <b d' g' d''>4 <a e' a' c''>4 <d d' g' b'>4 | <d c' fis' a'>2 <g b d' g'>2 | \break
  <g b g' d''>4 <b d' g' b'>4 <a c' e' c''>4 <fis a d' d''>4 | <e b g' e''>4 <b d' g' d''>4 <c' e' g' c''>4 <d d' g' b'>4 | <a c' e' a'>4 <g d' g' b'>4 <e c' g' c''>4 <d c' fis' a'>4 | <g d' g' b'>2 <d d' fis' a'>2 | \break
  <g d' g' b'>4 <a e' a' c''>4 <b d' g' d''>4 <c' e' g' e''>4 | <b d' g' d''>4 <a e' a' c''>4 <g d' g' b'>4 <fis a d' a'>4 | <e b e' g'>4 <a e' a' c''>4 <d d' g' b'>4 <d c' fis' a'>4 | <g b d' g'>1 | \pageBreak
  <g b g' d''>4 <fis a fis' d''>4 <e b g' e''>4 <b d' g' d''>4 | <c' e' g' c''>4 <g d' g' b'>4 <d d' fis' a'>2 | <a e' a' c''>4 <g d' g' b'>4 <d c' fis' a'>4 <e b e' g'>4 | <d a d' fis'>2 <d c' d' fis'>2 | \break
  <g b d' g'>4 <fis c' d' a'>4 <g b d' b'>4 <e c' e' c''>4 | <d b g' d''>2 <g d' g' b'>2 | <d d' fis' a'>4 <g d' g' b'>4 <a e' a' c''>4 <c' e' g' e''>4 | <b d' g' d''>4 <a e' a' c''>4 <g d' g' b'>2 | \break
  <g d' g' b'>4 <a e' a' c''>4 <b d' g' d''>4 <g d' g' b'>4 | <a c' e' a'>4 <e b e' g'>4 <d c' fis' a'>2 | <e b e' g'>4 <a e' a' c''>4 <d d' g' b'>4 <d c' fis' a'>4 | <g b d' g'>1 |
  \bar "|."
}
\layout { }
}
