\version "2.24.0"
% A two-page elegy for the double bass, bowed, in 4/4 in D minor, slow, in
% bass clef, written an octave above sounding, A2 to F4 as written; its
% first page closes on a whole note held on A3.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key d \minor
  d2 f4 a4 | d'2. c'4 | bes4 a4 g4 f4 | e2 a,2 | \break
  f2 e4 d4 | g2 bes2 | a4 g4 f4 e4 | d1 | \break
  a2 bes4 c'4 | d'2 f'2 | e'4 d'4 cis'4 e'4 | a1 | \pageBreak
  bes2 a4 g4 | f2 d'2 | c'4 bes4 a4 g4 | a2 e2 | \break
  f4 g4 a4 bes4 | c'2 a2 | d'4 c'4 bes4 g4 | a1 | \break
  d'2 a4 f4 | bes2 g4 e4 | f4 e4 d4 cis4 | d1 |
  \bar "|."
}
\layout { }
}
