\version "2.24.0"
% A two-page groove for picked electric bass in 16/8 (three, three, three,
% three, two and two eighths) in A minor, fast, bass clef, sounding an
% octave under its written notes (A1 to D3); its first page closes on a
% written E3 picked twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3,3,3,3,2,2 16/8 \key a \minor
  a,4 a,8 c8 e8 a8 g4 e8 d4 c8 b,4 c8 d8 | a,4 a,8 e8 a8 c'8 b4 a8 g4 e8 d4 e8 g8 | \break
  d4 d8 f8 a8 d'8 c'4 a8 f4 d8 e4 f8 fis8 | g4 g8 b8 d'8 g8 f4 d8 b,4 d8 g4 f8 d8 | \break
  a,4 a,8 c8 e8 a8 c'4 b8 a4 g8 e4 d8 c8 | b,4 b,8 d8 fis8 b8 a4 fis8 d4 b,8 b,4 e8 e8 | \pageBreak
  a,4 a,8 e8 a8 e8 g4 a8 c'4 a8 g4 e8 d8 | c4 c8 e8 g8 c'8 b4 g8 e4 c8 d4 e8 g8 | \break
  f4 f8 a8 c'8 f8 e4 c8 a,4 c8 e4 d8 c8 | b,4 b,8 d8 f8 b8 a4 f8 d4 b,8 c4 d8 e8 | \break
  a,4 a,8 c8 e8 a8 c'4 d'8 c'4 a8 g4 e8 g8 | a4 e8 c8 b,8 a,8 e4 d8 c4 b,8 a,2 |
  \bar "|."
}
\layout { }
}
