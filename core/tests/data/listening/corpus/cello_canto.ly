\version "2.24.0"
% A two-page song without words for cello, bowed, in 3/4 in C minor, in bass
% clef, G2 to E-flat4, slow; near its first page's end it leaps from C3 to
% E-flat4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key c \minor
  c4 es4 g4 | as2 g4 | f4 d4 b,4 | c2. | \break
  es4 g4 c'4 | bes2 as4 | g4 f4 es4 | d2. | \break
  g,4 b,4 d4 | f4 es4 d4 | c4 es'2 | d'2 g4 | \pageBreak
  c'4 bes4 as4 | g2 f4 | es4 f4 g4 | as2. | \break
  f4 as4 c'4 | es'2 d'4 | c'4 b4 c'4 | g2. | \break
  as4 f4 d4 | es4 c4 as,4 | g,4 b,4 d4 | c2. |
  \bar "|."
}
\layout { }
}
