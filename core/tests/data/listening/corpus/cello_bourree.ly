\version "2.24.0"
% A two-page bourree for cello in 4/4 in G major, in bass clef, D2 to E4,
% where a bar near the end of its first page is followed by one that
% begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key g \major
  g4 d4 b,4 g,4 | c4 e4 d4 c4 | b,4 d4 g4 b4 | a2 d2 | \break
  b4 a4 g4 fis4 | e4 g4 c'4 e4 | d4 fis4 a4 c'4 | b2 g2 | \break
  e4 g4 b4 e'4 | d'4 c'4 b4 a4 | g4 fis8 e8 d4 a4 | g4 fis8 e8 d2 | \pageBreak
  d4 fis4 a4 d'4 | c'4 a4 fis4 d4 | g4 b4 d'4 b4 | a2 fis2 | \break
  g4 e4 c4 a,4 | d4 fis4 a4 c'4 | b4 g4 e4 c4 | a,2 d2 | \break
  g,4 b,4 d4 g4 | c'4 a4 fis4 d4 | e4 c4 d4 d,4 | g,1 |
  \bar "|."
}
\layout { }
}
