\version "2.24.0"
% A slow two-page lullaby for the double bass, bowed, in 3/4 in D major, in
% bass clef, written an octave above sounding, C-sharp 3 to E4 as written;
% its first page closes on A3 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key d \major
  d4 fis4 a4 | b2 a4 | g4 fis4 e4 | fis2. | \break
  a4 d'4 cis'4 | b2 g4 | e4 fis4 g4 | a2. | \break
  b4 a4 g4 | fis2 e4 | fis4 g4 e4 | a2. | \pageBreak
  a4 b4 cis'4 | d'2 a4 | b4 g4 e4 | fis2. | \break
  g4 b4 e'4 | d'2 cis'4 | b4 a4 gis4 | a2. | \break
  d'4 cis'4 b4 | a2 fis4 | g4 e4 cis4 | d2. |
  \bar "|."
}
\layout { }
}
