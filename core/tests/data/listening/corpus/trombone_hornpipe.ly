\version "2.24.0"
% A two-page hornpipe for trombone in 4/4 in B-flat major, in bass clef,
% F2 to D4; near its first page's end a bar is followed by one that begins
% the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key bes \major
  bes,4 d4 f4 bes4 | a4 f4 c4 f4 | g4 es4 c4 a,4 | bes,2 f,2 | \break
  d4 f8 es8 d4 bes,4 | es4 g8 f8 es4 c4 | f4 a4 c'4 a4 | bes2 f2 | \break
  g4 bes8 a8 g4 es4 | bes4 d'8 c'8 bes4 f4 | bes4 d'8 c'8 a4 f4 | c'2 f2 | \pageBreak
  bes4 a8 g8 f4 d4 | es4 g4 bes4 g4 | f4 d4 bes,4 d4 | c2 f,2 | \break
  d4 f4 bes4 d'4 | c'4 a4 f4 a4 | bes4 g4 es4 g4 | f2 d2 | \break
  es4 g8 f8 es4 c4 | d4 f8 es8 d4 bes,4 | c4 es4 f4 a,4 | bes,1 |
  \bar "|."
}
\layout { }
}
