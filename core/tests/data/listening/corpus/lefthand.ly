\version "2.24.0"
% A two-page piano left-hand study in 4/4, bass clef: a walking line with
% octaves at the cadences.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \numericTimeSignature \time 4/4 \key g \major
  g,4 b, d g | c4 e g e | d4 fis a fis | <g, g>1 | \break
  e,4 g, b, e | a,4 c e c | d4 c b, a, | <d, d>1 | \break
  g,8 a, b, c d4 b, | c8 d e fis g4 e | a4 fis d fis | <g, g>1 | \pageBreak
  b,4 d fis b | e4 g b g | a4 e cis a, | <d, d>1 | \break
  c4 e g c' | b4 g d b, | a,8 b, c d e4 fis | g1 | \break
  e4 c a, c | d4 b, g, b, | c4 a, d d, | <g, g>1 |
  \bar "|."
}
\layout { }
}
