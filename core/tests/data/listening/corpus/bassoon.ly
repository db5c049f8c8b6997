\version "2.24.0"
% A slow two-page bassoon air in 4/4, bass clef, in long notes.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \numericTimeSignature \time 4/4 \key bes \major
  \tempo "Lento"
  bes,2 d4 f | bes2 a4 g | f2 es | d1 | \break
  c2 es4 g | f2 d4 bes, | c2 a,4 c | f,1 | \break
  bes,4 c d es | f2 g | es2 c | d1 | \pageBreak
  g2 f4 es | d2 c4 bes, | es2 g4 f | c1 | \break
  d2 f4 a | bes2 g | f2 c4 a, | bes,1 | \break
  es2 d4 c | bes,2 d | f4 es c a, | bes,1 |
  \bar "|."
}
\layout { }
}
