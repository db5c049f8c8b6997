\version "2.24.0"
% A two-page hornpipe for tuba in 4/4 in E-flat major, in bass clef, E-flat 2
% to C4, where a bar near its first page's end is followed by one that
% begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key es \major
  es4 g8 f8 es4 bes,4 | c4 es4 g4 es4 | f4 d4 bes,4 d4 | es2 bes,2 | \break
  as,4 c4 es4 as4 | g4 es4 bes,4 es4 | f4 as4 g4 f4 | bes,2 r2 | \break
  g4 f8 es8 d4 bes,4 | g4 f8 es8 c4 as,4 | bes,4 d4 f4 as4 | g2 es2 | \pageBreak
  c4 es4 as4 c'4 | bes4 g4 es4 g4 | as4 f4 d4 f4 | bes,2 r2 | \break
  es4 es8 f8 g4 es4 | as4 g4 f4 es4 | d4 f4 bes4 as4 | g2 bes,2 | \break
  c4 es8 g8 c'4 as4 | bes4 g4 f4 d4 | es4 bes,4 g,4 bes,4 | es,1 |
  \bar "|."
}
\layout { }
}
