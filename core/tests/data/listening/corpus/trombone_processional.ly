\version "2.24.0"
% A two-page processional for trombone in 4/4 in B-flat major, bass clef,
% B-flat 2 to E-flat 4; the last bar of its first page begins as the bar
% before it does.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key bes \major
  bes,4 d4 f4 bes4 | a4. g8 f4 d4 | es4 g4 c'4 bes4 | a2 f2 | \break
  g4 a4 bes4 g4 | f4 es4 d4 bes,4 | c4 d4 es4 g4 | f1 | \break
  bes4 c'4 d'4 bes4 | c'4 a4 f4 es4 | d4 es4 f4 bes4 | d4 es4 f2 | \pageBreak
  g4 f4 es4 d4 | c4. d8 es4 c4 | f4 g4 a4 c'4 | bes2 f2 | \break
  es'4 d'4 c'4 bes4 | a4 g4 f4 es4 | d4 f4 bes4 d'4 | c'1 | \break
  bes4 a4 g4 f4 | es4 g4 c4 es4 | f4 es4 d4 c4 | bes,1 |
  \bar "|."
}
\layout { }
}
