\version "2.24.0"
% A two-page sarabande for tuba in 3/4 in F major, in bass clef, F2 to
% B-flat 3, whose first page closes on C3 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key f \major
  f,4 a,4 c4 | f2 e4 | d4 c4 bes,4 | a,2. | \break
  bes,4 d4 f4 | g2 f4 | e4 g4 c4 | f2 r4 | \break
  d4 f4 a4 | g4 e4 c4 | bes,4 a,4 g,4 | c4 c4 c4 | \pageBreak
  f4 e4 d4 | c2 bes,4 | a,4 bes,4 c4 | f,2. | \break
  a,4 c4 f4 | bes2 a4 | g4 f4 e4 | d2 c4 | \break
  bes,4 d4 g4 | c2 e4 | f4 c4 a,4 | f,2. |
  \bar "|."
}
\layout { }
}
