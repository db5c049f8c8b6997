\version "2.24.0"
% A two-page march for baritone saxophone in 4/4 in B-flat major at
% concert pitch, bass clef, F2 to D4; its first page closes on F3 played
% three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key bes \major
  bes,4 d8 f8 bes4 a4 | g4 f8 es8 d2 | es4 g8 bes8 c'4 bes4 | a2 f2 | \break
  g4 f8 es8 d4 c4 | bes,4 d8 f8 bes2 | c4 es8 g8 f4 es4 | d2 r2 | \break
  f4 bes8 d'8 c'4 bes4 | a4 g8 f8 es4 c4 | d4 f8 bes8 a4 g4 | f4 f4 f2 | \pageBreak
  bes,4 f8 d8 bes,4 d4 | es4 g8 es8 c4 a,4 | bes,4 d8 f8 g4 a4 | bes2 f2 | \break
  d4 f8 bes8 d'4 c'4 | bes4 g8 es8 g4 bes4 | a4 f8 c8 es4 a4 | f2. r4 | \break
  g4 f8 es8 d4 bes,4 | c4 es8 g8 c'4 a4 | f4 d8 c8 f,4 a,4 | bes,1 |
  \bar "|."
}
\layout { }
\midi { }
}
