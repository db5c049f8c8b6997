\version "2.24.0"
% A two-page walk for cello played pizzicato in 4/4 in G major, in bass
% clef, G2 to C4, whose first page closes on D3 plucked three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key g \major
  g,4 b,4 d4 g4 | fis4 d4 a,4 d4 | e4 g4 b4 g4 | c4 e4 a,4 c4 | \break
  d4 fis4 a4 c'4 | b4 g4 d4 b,4 | c4 e4 g4 e4 | d2 r2 | \break
  g4 fis4 e4 d4 | c4 b,4 a,4 g,4 | a,4 c4 fis4 a4 | d4 d4 d2 | \pageBreak
  b,4 d4 g4 b4 | a4 fis4 d4 fis4 | g4 e4 c4 e4 | a,2 r2 | \break
  c4 e4 a4 c'4 | b4 g4 e4 g4 | fis4 a4 d'4 c'4 | b2 g2 | \break
  e4 g4 c'4 e4 | d4 fis4 a4 fis4 | g4 d4 b,4 d4 | g,1 |
  \bar "|."
}
\layout { }
}
