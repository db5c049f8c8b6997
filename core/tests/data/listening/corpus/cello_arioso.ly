\version "2.24.0"
% A two-page arioso for cello in 4/4 in G minor, slow, in bass clef, G2 to
% G4; its first page closes on G2 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key g \minor
  g,4 d4 g4 bes4 | a4. g8 fis4 d4 | es4 g4 c'4 bes8 a8 | bes2 d2 | \break
  g4. a8 bes4 c'4 | d'2 c'4 bes4 | a4 g8 fis8 g4 es4 | d1 | \break
  bes4. c'8 d'4 es'4 | f'2 es'4 d'4 | c'4 a4 fis4 d4 | g,1 | \pageBreak
  d4 fis4 a4 c'4 | bes4. a8 g4 f4 | es4 g4 bes4 es'4 | d'2. c'4 | \break
  bes4 a4 g4 d4 | es4. f8 g4 a4 | bes4 c'8 bes8 a4 g4 | fis2 d2 | \break
  g4 bes4 d'4 g'4 | f'4. es'8 d'4 c'4 | bes4 a8 g8 fis4 a4 | g1 |
  \bar "|."
}
\layout { }
}
