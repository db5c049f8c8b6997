\version "2.24.0"
% A two-page shuffle for baritone saxophone in 4/4 in E-flat major at
% concert pitch, bass clef, E-flat 2 to E-flat 4, leaping from E-flat 2 to
% B-flat 3 at the end of its first page.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key es \major
  es,4 g,8 bes,8 es4 d4 | c4 bes,8 as,8 g,4 bes,4 | as,4 c8 es8 as4 g4 | f2 bes,2 | \break
  es4 f8 g8 as4 bes4 | c'4 bes8 as8 g4 es4 | f4 d8 bes,8 c4 d4 | es2 r2 | \break
  g4 f8 es8 d4 c4 | bes,4 d8 f8 bes4 as4 | g4 f8 d8 bes,4 as,4 | es,4 bes4 g2 | \pageBreak
  es4 g8 bes8 es'4 d'4 | c'4 as8 f8 d4 bes,4 | c4 es8 g8 c'4 bes4 | as2 f2 | \break
  g4 f8 es8 d4 es4 | f4 g8 as8 bes4 c'4 | d'4 c'8 bes8 as4 f4 | g2 r2 | \break
  es4 d8 c8 bes,4 as,4 | g,4 bes,8 es8 g4 f4 | as4 g8 f8 bes,4 d4 | es1 |
  \bar "|."
}
\layout { }
}
