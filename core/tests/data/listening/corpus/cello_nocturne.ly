\version "2.24.0"
% A two-page nocturne for cello in 4/4 in E-flat major, bass clef, A-flat 2
% to E-flat 4, slow; its first page closes on B-flat 2 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key es \major
  es4 g4 bes4. as8 | g2 f2 | es4 f8 g8 as4 c'4 | bes1 | \break
  c'4 d'4 es'4 c'4 | bes4. as8 g4 es4 | f4 g4 as4 d4 | es1 | \break
  as,4 c4 f4 as4 | g4 bes4 es'4 d'4 | c'4 as4 f4 d4 | bes,1 | \pageBreak
  es4 bes4 es'2 | d'4 c'8 bes8 as4 g4 | f4 as4 c'4 es'4 | d'2 bes2 | \break
  c'4 bes4 as4 g4 | f2. bes,4 | es4 g4 bes4 es'4 | d'1 | \break
  es'4 d'4 c'4 bes4 | as4 f4 d4 bes,4 | es4 g8 f8 es4 d4 | es1 |
  \bar "|."
}
\layout { }
}
