\version "2.24.0"
% A two-page groove for electric bass (finger) in 19/8 (five beats of
% three eighths and two of two) in A minor, fast, bass clef, sounding an
% octave under its written notes (A1 to E3); its first page closes on A
% played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3,3,3,3,3,2,2 19/8 \key a \minor
  a,4 a8 e4 g8 a4 c'8 a4 g8 e4 d8 e4 g4 | a,8 a,8 c8 e4 a,8 g4 e8 d4 b,8 b,4 d8 c4 e4 | \break
  f4 f8 c'4 a8 f4 c8 e4 e8 b4 gis8 e4 d4 | a,4 a8 g4 e8 d4 e8 g4 a8 c'4 b8 a4 e4 | \break
  d4 d8 a4 f8 d4 a,8 c4 c8 g4 e8 c4 b,4 | e4 e8 gis4 b8 e'4 d'8 b4 gis8 e4 d8 a,4 a,4 | \pageBreak
  a,8 a8 a,8 c4 e8 a4 g8 e4 d8 c4 b,8 a,4 c4 | d4 d8 f4 a8 d'4 c'8 a4 f8 d4 e8 f4 a4 | \break
  g4 g8 b4 d'8 g4 f8 e4 d8 b,4 d8 g4 b,4 | c4 c8 e4 g8 c'4 b8 a4 g8 e4 c8 d4 e4 | \break
  f4 f8 a4 c'8 b4 gis8 e4 e8 gis4 b8 e'4 e4 | a,4 a8 e4 c8 a,4 c8 e4 a8 g4 e8 a,2 |
  \bar "|."
}
\layout { }
}
