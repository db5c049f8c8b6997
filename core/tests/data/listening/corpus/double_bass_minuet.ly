\version "2.24.0"
% A two-page minuet for the double bass, bowed, in 3/4 in G major, in bass
% clef, written an octave above sounding, A2 to E4 as written; its first
% page closes on D3 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key g \major
  g4 b8 a8 g4 | d'4 b4 g4 | c'4 a4 fis4 | g2 d4 | \break
  e4 fis4 g4 | a4 b4 c'4 | b4 a4 g4 | fis2 d4 | \break
  g4 a4 b4 | c'4 e'4 c'4 | a4 fis4 a4 | d4 d4 d4 | \pageBreak
  d'4 c'8 b8 a4 | b4 g4 e4 | c4 e4 a4 | fis2 d4 | \break
  g4 fis4 e4 | a,4 cis4 e4 | a4 g4 fis4 | e2 a,4 | \break
  d4 fis8 a8 d'4 | c'4 a4 fis4 | g4 b4 d4 | g2. |
  \bar "|."
}
\layout { }
}
