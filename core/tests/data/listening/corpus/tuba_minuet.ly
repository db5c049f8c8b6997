\version "2.24.0"
% A two-page minuet for tuba in 3/4 in F major, in bass clef, C2 to G3,
% whose first page closes on F2 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key f \major
  f,4 a,4 c4 | f2 e4 | d4 c4 bes,4 | a,2. | \break
  bes,4 d4 f4 | e4 c4 g,4 | a,4 bes,4 c4 | f,2. | \break
  c4 e4 g4 | f4 d4 bes,4 | c4 c,4 e,4 | f,4 f,4 f,4 | \pageBreak
  a,4 c4 f4 | g2 e4 | f4 d4 a,4 | bes,2. | \break
  g,4 bes,4 d4 | c4 a,4 f,4 | bes,4 g,4 c4 | a,2. | \break
  d4 c4 bes,4 | a,4 f,4 a,4 | c4 c,4 e,4 | f,2. |
  \bar "|."
}
\layout { }
}
