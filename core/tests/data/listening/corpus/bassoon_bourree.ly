\version "2.24.0"
% A two-page bourree for bassoon in 4/4 in G minor, bass clef, F-sharp 2 to
% G4; near its first page's end it leaps from D3 to G4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key g \minor
  g4 bes8 a8 g4 d4 | es4 d8 c8 bes,4 g,4 | c4 es4 d4 c4 | bes,4 a,4 d2 | \break
  g4 a8 bes8 c'4 d'4 | es'4 d'8 c'8 bes4 a4 | bes4 g4 fis4 g4 | a2 d2 | \break
  d4 fis4 a4 c'4 | bes4 g4 es4 c4 | d4 g'4 fis'4 d'4 | g2 r2 | \pageBreak
  bes4 c'8 d'8 es'4 bes4 | c'4 bes8 a8 g4 f4 | bes,4 d4 f4 bes4 | a4 g4 f2 | \break
  es4 g4 bes4 es'4 | d'4 c'8 bes8 a4 g4 | fis4 a4 d'4 c'4 | bes2 a2 | \break
  g4 bes8 a8 g4 d4 | es4 c4 a,4 fis,4 | g,4 d4 bes,4 d4 | g,1 |
  \bar "|."
}
\layout { }
}
