\version "2.24.0"
% A two-page cavatina for trombone in 3/4 in E-flat major, in bass clef,
% B-flat 2 to E-flat 4, in long singing notes.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key es \major
  es2 g4 | bes2 as8 g8 | f4 g4 as4 | g2. | \break
  bes2 es'4 | d'2 c'8 bes8 | as4 bes4 c'4 | bes2. | \break
  g2 c'4 | bes2 as4 | g4 f8 es8 d4 | es2. | \pageBreak
  bes,2 es4 | g2 f8 es8 | d4 es4 f4 | g2. | \break
  c'2 bes4 | as2 g8 f8 | es4 f4 g4 | as2. | \break
  bes2 g4 | es'2 d'8 c'8 | bes4 as4 f4 | es2. |
  \bar "|."
}
\layout { }
}
