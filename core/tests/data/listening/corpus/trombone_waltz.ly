\version "2.24.0"
% A two-page waltz for trombone in 3/4 in B-flat major, bass clef, B-flat 2
% to E-flat 4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key bes \major
  f4 bes4 d'4 | c'2 a4 | bes4 g4 es4 | f2. | \break
  d4 f4 bes4 | a4 g4 f4 | es4 g4 c'4 | bes2 a4 | \break
  g4 bes4 es'4 | d'4 c'4 bes4 | a4 c'4 f4 | bes2. | \pageBreak
  bes4 a4 g4 | f4 es4 d4 | c4 f4 a4 | c'2. | \break
  d'4 c'4 bes4 | a4 g4 f4 | g4 bes4 e4 | f2 r4 | \break
  f4 bes4 d'4 | es'2 c'4 | d'4 bes4 f4 | bes,2. |
  \bar "|."
}
\layout { }
}
