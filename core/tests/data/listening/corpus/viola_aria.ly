\version "2.24.0"
% A two-page aria for viola in 4/4 in G major, alto clef, G3 to G4 with a
% D3 near its end; its first page closes on D4 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef alto \time 4/4 \key g \major
  g4 b8 a8 g4 d'4 | e'4 d'8 c'8 b4 a4 | g4 a4 b4 c'4 | d'2 a2 | \break
  b4 c'8 d'8 e'4 g'4 | fis'4 e'8 d'8 e'4 c'4 | b4 g4 a4 fis4 | g2. r4 | \break
  d'4 e'8 fis'8 g'4 d'4 | c'4 b4 a4 e'4 | d'4 cis'4 b4 cis'4 | d'1 | \pageBreak
  d'4 fis'8 e'8 d'4 a4 | b4 cis'8 d'8 e'4 fis'4 | g'4 fis'4 e'4 d'4 | cis'2 a2 | \break
  c'4 b8 a8 g4 b4 | e'4 d'8 c'8 b4 g4 | a4 b4 c'4 e'4 | d'2 d2 | \break
  g4 b4 d'4 g'4 | fis'4 e'8 d'8 c'4 a4 | b4 g4 a4 fis4 | g1 |
  \bar "|."
}
\layout { }
}
