\version "2.24.0"
% A two-page march for the double bass, bowed, in 4/4 in D major, in bass
% clef, written an octave above sounding, A2 to E4 as written; its first
% page closes on A3 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key d \major
  d4 fis8 a8 d'4 a4 | b4 g4 e4 a4 | fis4 d4 g4 b4 | a2 a,2 | \break
  d4 e8 fis8 g4 a4 | b4 cis'4 d'2 | g4 b8 a8 g4 fis4 | e1 | \break
  a,4 cis8 e8 a4 g4 | fis4 d4 b,4 e4 | cis4 e4 g4 fis8 e8 | a4 a4 a2 | \pageBreak
  d'4 cis'8 b8 a4 fis4 | g4 e4 cis2 | d4 fis8 a8 b4 g4 | a2 e2 | \break
  fis4 a8 d'8 cis'4 b4 | a4 g4 fis4 e4 | d4 b,4 e4 g4 | fis1 | \break
  b4 g8 e8 a4 fis4 | g4 b4 e'4 cis'4 | d'4 a4 fis4 e4 | d1 |
  \bar "|."
}
\layout { }
}
