\version "2.24.0"
% A two-page march for trombone in 4/4 in B-flat major, in bass clef,
% A2 to F4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key bes \major
  bes,4 d8 f8 bes4 f4 | g4 es8 c8 f2 | d4 f8 bes8 a4 c'4 | bes1 | \break
  f4 es8 d8 c4 a,4 | bes,4 d8 f8 bes4 a4 | g4 f8 es8 d4 c4 | f1 | \break
  d'4 c'8 bes8 a4 f4 | g4 bes8 d'8 c'4 a4 | bes4 f4 d4 f4 | bes2 r2 | \pageBreak
  f4 a8 c'8 f'4 c'4 | d'4 bes8 g8 es4 g4 | f4 a8 c'8 es'4 c'4 | d'1 | \break
  bes4 a8 g8 f4 d4 | es4 g8 bes8 es'4 d'4 | c'4 a8 f8 a4 c'4 | bes2 f2 | \break
  g4 es8 c8 es4 g4 | f4 d8 bes,8 d4 f4 | es4 c8 a,8 c4 f4 | bes,1 |
  \bar "|."
}
\layout { }
\midi { }
}
