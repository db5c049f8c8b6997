\version "2.24.0"
% A two-page funk line for slap bass in 18/8 (four beats of three eighths
% and three of two) in B minor, fast, bass clef, sounding an octave under
% its written notes (A1 to D3), thumbed roots and popped octaves.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3,3,3,3,2,2,2 18/8 \key b \minor
  b,4 b,8 b4 a8 fis4 a8 b,4 d8 e4 fis4 a4 | b,8 b8 b,8 d4 e8 fis4 a8 b4 a8 fis4 e4 d4 | \break
  e4 e8 e'4 d'8 b4 a8 e4 g8 a4 b4 d'4 | b,4 b,8 b4 a8 fis4 e8 d4 e8 fis4 d4 cis4 | \break
  d4 d8 d'4 c'8 a4 fis8 d4 e8 fis4 a4 c'4 | b,4 b,8 fis4 b8 a4 fis8 e4 fis8 b,4 b,4 fis4 | \pageBreak
  b,8 d8 fis8 b4 a8 fis4 e8 d4 b,8 cis4 d4 e4 | e4 e8 e4 g8 b4 g8 e4 d8 cis4 d4 e4 | \break
  fis4 fis8 a4 cis'8 fis4 e8 cis4 a,8 b,4 cis4 e4 | d4 d8 fis4 a8 d'4 cis'8 b4 a8 fis4 e4 d4 | \break
  e4 e8 g4 b8 e'4 d'8 b4 g8 fis4 e4 cis4 | b,4 b,8 d4 fis8 b4 a8 fis4 cis8 b,2. |
  \bar "|."
}
\layout { }
}
