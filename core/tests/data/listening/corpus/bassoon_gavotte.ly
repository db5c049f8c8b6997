\version "2.24.0"
% A two-page gavotte for bassoon in 4/4 in C major, bass clef, G2 to F4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key c \major
  c4 e8 g8 c'4 g4 | a4 f8 a8 c'2 | b4 g8 b8 d'4 b4 | c'2 g2 | \break
  e4 g8 c'8 e'4 d'4 | c'4 a8 f8 d2 | g4 b8 d'8 c'4 b4 | c'1 | \break
  a4 c'8 a8 f4 a4 | g4 e8 c8 e4 g4 | f4 d8 b,8 d4 f4 | e4 g4 c2 | \pageBreak
  c4 c'8 b8 a4 g4 | f4 a8 c'8 f'2 | e'4 d'8 c'8 b4 a4 | g2 r2 | \break
  g,4 b,8 d8 g4 f4 | e4 c8 e8 g2 | a4 f8 d8 b,4 g,4 | c2 e2 | \break
  f4 a8 f8 d4 f4 | e4 g8 e8 c4 e4 | d4 f8 d8 b,4 g,4 | c1 |
  \bar "|."
}
\layout { }
\midi { }
}
