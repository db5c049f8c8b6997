\version "2.24.0"
% A two-page intrada for trombone in 4/4 in B-flat major, in bass clef,
% F2 to F4, leaping from F2 to B-flat 3 near its first page's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key bes \major
  bes,4 d4 f4 bes4 | a4 g8 f8 g2 | f4 es4 d4 c4 | d2 bes,2 | \break
  es4 g4 bes4 c'4 | d'4 c'8 bes8 a2 | g4 bes4 a4 g4 | f1 | \break
  bes4 a4 g4 f4 | es4 g4 c4 f4 | f,4 bes4 a4 c'4 | bes1 | \pageBreak
  d'4 c'8 bes8 f4 d4 | es4 f4 g2 | c'4 bes8 a8 g4 f4 | f1 | \break
  bes4 c'4 d'4 es'4 | f'2 d'2 | es'4 c'4 a4 f4 | bes2 f2 | \break
  g4 a4 bes4 g4 | es4 d4 c4 es4 | d4 f4 c4 a,4 | bes,1 |
  \bar "|."
}
\layout { }
}
