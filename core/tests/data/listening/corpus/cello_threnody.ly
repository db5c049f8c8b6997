\version "2.24.0"
% A two-page threnody for cello in 3/4 in C minor, in bass clef, G2 to
% E-flat 4, whose first page closes on G3 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key c \minor
  c2 es4 | g2 f8 es8 | d4 es4 f4 | g2. | \break
  as2 g4 | f4 es4 d4 | es4 c4 g,4 | c2. | \break
  es4 g4 c'4 | bes4 as8 g8 f4 | as4 g4 f4 | g2. | \pageBreak
  c'2 b4 | c'4 g4 es4 | f4 as4 d'4 | c'2 r4 | \break
  es'4 d'8 c'8 b4 | c'4 as4 f4 | d4 f4 as4 | g2. | \break
  as,4 c4 f4 | g,4 b,4 d4 | es4 d4 b,4 | c2. |
  \bar "|."
}
\layout { }
}
