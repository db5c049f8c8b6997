\version "2.24.0"
% A two-page hymn for trombone in 4/4 in B-flat major, in bass clef, B-flat
% 2 to E-flat 4, whose first page closes on F3 held a bar and a half.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key bes \major
  bes,2 d4 f4 | bes2 a4 g4 | f4 es4 d4 c4 | d1 | \break
  f2 g4 a4 | bes2 c'4 d'4 | es'4 d'4 c'4 bes4 | c'1 | \break
  d'2 c'4 bes4 | a2 g4 f4 | g4 es4 f2~ | f1 | \pageBreak
  bes,2 c4 d4 | es2 f4 g4 | a4 g4 f4 es4 | d2 r2 | \break
  d'2 bes4 g4 | es2 c'4 a4 | f4 g4 a4 bes4 | c'1 | \break
  bes2 f4 d4 | es2 g4 c4 | f4 es4 d4 c4 | bes,1 |
  \bar "|."
}
\layout { }
}
