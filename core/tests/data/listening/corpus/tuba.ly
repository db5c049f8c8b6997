\version "2.24.0"
% A two-page tuba march in 4/4, bass clef, low in the staff; its first
% page ends on C2 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff \transpose bes f {
  \clef bass \numericTimeSignature \time 4/4 \key bes \major
  bes,4 f d bes, | es4 g f2 | d4 c bes, a, | bes,1 | \break
  f,4 a, c f | g4 es c2 | f4 es d c | f,1 | \break
  bes,4 d f d | es4 c a, c | d4 bes, g, c | f,2 f, | \pageBreak
  bes,4 c d es | f4 g a2 | bes4 f d bes, | c1 | \break
  f4 es d c | bes,4 a, g,2 | c4 d es f | g1 | \break
  es4 d c bes, | f4 f, a, c | bes,4 f, d f | bes,1 |
  \bar "|."
}
\layout { }
}
