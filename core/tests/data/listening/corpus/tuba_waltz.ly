\version "2.24.0"
% A two-page waltz for tuba in 3/4 in E-flat major, in bass clef, E-flat 2
% to C4, leaping from B-flat 2 to C4 near its second page's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key es \major
  es,4 g,4 bes,4 | es2 d4 | c4 bes,4 as,4 | g,2. | \break
  as,4 c4 es4 | f2 es4 | d4 c4 bes,4 | bes,2 r4 | \break
  g,4 bes,4 es4 | g2 f4 | es4 c4 as,4 | bes,2. | \pageBreak
  bes,4 d4 f4 | as2 g4 | f4 es4 d4 | es2 bes,4 | \break
  c4 es4 g4 | as2 f4 | d4 f4 bes4 | g2 es4 | \break
  as,4 c4 f4 | bes,4 c'4 bes4 | as4 f4 d4 | es2. |
  \bar "|."
}
\layout { }
}
