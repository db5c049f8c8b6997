\version "2.24.0"
% A slow two-page aria for the double bass, bowed, in 3/4 in G minor, in
% bass clef, written an octave above sounding, B-flat 2 to E-flat 4 as
% written; its first page closes on D4 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key g \minor
  g4 bes4 d'4 | c'2 bes4 | a4 g4 fis4 | g2. | \break
  bes4 a4 g4 | f2 es4 | d4 es4 f4 | bes,2. | \break
  es4 g4 bes4 | a2 g4 | fis4 g4 a4 | d'2. | \pageBreak
  d'4 c'4 bes4 | a2 fis4 | g4 a4 bes4 | c'2. | \break
  es'4 d'4 c'4 | bes2 a4 | g4 f4 es4 | d2. | \break
  g4 a4 bes4 | c'2 a4 | fis4 d4 fis4 | g2. |
  \bar "|."
}
\layout { }
\midi { }
}
