\version "2.24.0"
% A slow two-page elegy for cello in 4/4 in E minor, bass clef, A2 to G4;
% near its first page's end it leaps from E3 up to G4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key e \minor
  e2 fis4 g4 | b2 a4 g4 | fis4 g4 a4 b4 | e2. r4 | \break
  g4 a4 b4 c'4 | d'2 c'4 b4 | a4 g4 fis4 e4 | dis2. r4 | \break
  e4 g4 b4 e'4 | c'2 b4 a4 | e4 g'2 fis'4 | e'1 | \pageBreak
  e'4 d'4 c'4 b4 | a2 g4 fis4 | g4 a4 b4 c'4 | b2. r4 | \break
  c'4 b4 a4 g4 | fis2 e4 dis4 | e4 fis4 g4 a4 | b1 | \break
  g4 fis4 e4 d4 | c2 b,4 a,4 | b,4 dis4 fis4 b4 | e1 |
  \bar "|."
}
\layout { }
}
