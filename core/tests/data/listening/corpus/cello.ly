\version "2.24.0"
% A three-page cello song in 3/4, bass clef; its first page ends on E3
% played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key a \minor
  a,4 c e | a2 g4 | f4 e d | e2. | \break
  c4 e a | b2 a4 | g4 f e | d2. | \break
  d4 f a | g2 f4 | e4 d c | b,4 e e | \pageBreak
  a,4 b, c | d2 e4 | f4 g a | e2. | \break
  a4 g f | e2 d4 | c4 b, a, | b,2. | \break
  c4 d e | f2 d4 | b,4 c d | e2 e4 | \pageBreak
  a4 c' b | a2 e4 | f4 d b, | c2. | \break
  d4 e f | e2 c4 | a,4 b, gis, | a,2. | \break
  f4 e d | c2 b,4 | a,4 e gis, | a,2. |
  \bar "|."
}
\layout { }
}
