\version "2.24.0"
% A two-page song for a baritone voice in 4/4, bass clef; its first page
% ends on D3 sung twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \numericTimeSignature \time 4/4 \key d \major
  \tempo "Andante"
  d2 fis4 a | b2 a | g4 fis e d | a1 | \break
  fis2 a4 d' | cis'2 b | a4 g fis e | fis1 | \break
  b2 a4 g | fis2 e4 d | e4 fis g e | d2 d | \pageBreak
  a2 b4 cis' | d'2 a | b4 a g fis | e1 | \break
  g2 fis4 e | d2 fis | e4 d cis e | a,1 | \break
  d2 e4 fis | g2 b | a4 g fis e | d1 |
  \bar "|."
}
\layout { }
}
