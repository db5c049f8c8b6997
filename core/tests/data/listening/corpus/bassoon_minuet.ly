\version "2.24.0"
% A two-page minuet for bassoon in 3/4 in D minor, in bass clef, F2 to D4,
% leaping from F2 to A3 near the end of its first page.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key d \minor
  d4 f4 a4 | d'4 cis'4 d'4 | a4 g8 f8 e4 | f4 d4 a,4 | \break
  bes,4 d4 g4 | f4 e4 d4 | cis4 e4 a4 | d2. | \break
  f4 a4 c'4 | bes4 g4 e4 | f,4 a4 g8 e8 | f2 r4 | \pageBreak
  c4 e4 g4 | bes4 a4 g4 | f4 a4 d'4 | cis'2. | \break
  d'4 a4 f4 | g4 e4 cis4 | d4 f8 e8 d4 | a,2. | \break
  bes,4 g4 e4 | f4 d4 bes,4 | g,4 a,4 a,4 | d2. |
  \bar "|."
}
\layout { }
}
