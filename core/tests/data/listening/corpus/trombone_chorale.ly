\version "2.24.0"
% A two-page trombone chorale in 3/2 in B flat major, bass clef, in half
% notes with a few dotted figures, each phrase closing on a dotted whole
% note; its last system comes back to the figure it set out with.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/2 \key bes \major
  bes,2 d f | es2 d c | d2 f bes | a1. | \break
  bes2 a4 g f2 | g2 es c | f2 es d | c1. | \break
  d2 es f | g2. f4 es2 | d2 c bes, | f,1. | \pageBreak
  f2 bes d' | c'2 bes a | bes2 f d | es1. | \break
  es2 g bes | a2. g4 f2 | g2 es c | d1. | \break
  bes,2 d f | es2 c a, | bes,2 f d | bes,1. |
  \bar "|."
}
\layout { }
}
