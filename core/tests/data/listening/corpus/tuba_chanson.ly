\version "2.24.0"
% A two-page chanson for tuba in 4/4 in F major, in bass clef, F2 to C4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key f \major
  f4 a4 c'4 a4 | bes4 g4 e4 c4 | f4 e8 d8 c4 bes,4 | a,2 f,2 | \break
  d4 f4 bes4 a4 | g4 c4 e4 g4 | f4 a4 g4 e4 | f1 | \break
  c4 e4 g4 c'4 | bes4 a4 g4 f4 | e4 g4 c4 e4 | f2 c2 | \pageBreak
  bes,4 d4 f4 bes4 | a4 f4 c4 a,4 | g,4 bes,4 d4 g4 | c2 e2 | \break
  f4 g4 a4 bes4 | c'2 a2 | bes4 g4 e4 c4 | f2 r2 | \break
  d4 c4 bes,4 a,4 | g,4 c4 e4 g4 | f4 c4 a,4 c4 | f,1 |
  \bar "|."
}
\layout { }
\midi { }
}
