\version "2.24.0"
% A two-page dance for cello in 4/4 in D major, played pizzicato, in bass
% clef, D2 to E4; near its first page's end a bar is followed by one that
% begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key d \major
  d4 a,4 d4 fis4 | a4 fis4 d4 a,4 | b,4 d4 g4 b4 | a2 r2 | \break
  g4 e4 cis4 a,4 | d4 fis4 a4 d'4 | cis'4 a4 e4 cis4 | d2 r2 | \break
  fis4 a4 d'4 a4 | e4 g4 b4 g4 | e4 g4 cis'4 e'4 | d'2 r2 | \pageBreak
  b4 g4 e4 g4 | a4 fis4 d4 fis4 | g4 b4 e'4 d'4 | cis'2 a2 | \break
  b4 a8 g8 fis4 e4 | d4 cis4 b,4 a,4 | g,4 b,4 e4 g4 | a2 a,2 | \break
  d4 fis4 a4 fis4 | g4 b4 d'4 b4 | a4 g4 fis4 e4 | d2 d,2 |
  \bar "|."
}
\layout { }
}
