\version "2.24.0"
% A two-page bossa for tenor saxophone in 4/4 in F major at concert pitch,
% bass clef, A2 to D4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key f \major
  f4 a8 c'8 a4 f4 | g4. a8 bes2 | c'4 a8 f8 g4 e4 | f2 c2 | \break
  d4 f8 a8 d'4 c'4 | bes4 g8 e8 c2 | a,4 c8 f8 a4 g4 | f2 r2 | \break
  bes,4 d8 f8 bes4 a4 | g4 e8 g8 c'4 bes4 | a4 f8 a8 c'4 a4 | g2 c2 | \pageBreak
  f4 c8 f8 a4 c'4 | d'4 c'8 bes8 a2 | g4 bes8 d'8 c'4 bes4 | a2 f2 | \break
  e4 g8 bes8 d'4 c'4 | bes4 a8 g8 f2 | d4 f8 a8 g4 f4 | e2 c2 | \break
  a,4 c8 f8 a4 f4 | bes4 g8 e8 c'4 bes4 | a4 g8 f8 g4 e4 | f1 |
  \bar "|."
}
\layout { }
\midi { }
}
