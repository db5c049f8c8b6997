\version "2.24.0"
% A two-page march for tuba in 4/4 in B-flat major, in bass clef, F2 to
% D4, whose first page closes on F3 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key bes \major
  bes,4 d4 f4 bes4 | a4 f4 c4 f4 | g4 es4 c4 a,4 | bes,2 f,2 | \break
  d4 f4 bes4 d'4 | c'4 a4 f4 a4 | bes4 g4 es4 c4 | f2 r2 | \break
  es4 g4 bes4 g4 | d4 f4 bes4 f4 | c4 es4 g4 a4 | f4 f4 f2 | \pageBreak
  bes,4 c4 d4 es4 | f4 g4 a4 bes4 | c'4 bes4 a4 g4 | f2 c2 | \break
  d4 bes,4 f,4 bes,4 | es4 c4 g,4 c4 | f4 d4 bes,4 d4 | c2 f,2 | \break
  bes,4 d8 f8 bes4 f4 | g4 es4 c4 es4 | f4 a,4 c4 f,4 | bes,1 |
  \bar "|."
}
\layout { }
}
