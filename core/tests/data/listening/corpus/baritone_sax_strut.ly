\version "2.24.0"
% A two-page strut for baritone saxophone in 4/4 in G major at concert
% pitch, bass clef, G2 to E4; near its first page's end a bar is followed
% by one that begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key g \major
  g,4 b,8 d8 g4 fis4 | e4 d8 b,8 c4 a,4 | d4 fis8 a8 c'4 b4 | a2 d2 | \break
  g4 a8 b8 c'4 b4 | a4 fis8 d8 e4 c4 | b,4 d8 g8 fis4 e4 | d2 r2 | \break
  c4 e8 g8 c'4 b4 | b,4 d8 g8 b4 a4 | b,4 d8 g8 c'4 a4 | g2 r2 | \pageBreak
  e4 g8 b8 e'4 d'4 | c'4 b8 a8 g4 e4 | a4 c'8 e'8 d'4 c'4 | b2 g2 | \break
  c'4 b8 a8 g4 e4 | d4 e8 fis8 g4 a4 | b4 g8 e8 c4 e4 | d2 r2 | \break
  g,4 b,8 d8 g4 b4 | c'4 a8 fis8 d4 c4 | b,4 d8 g8 fis4 a4 | g1 |
  \bar "|."
}
\layout { }
}
