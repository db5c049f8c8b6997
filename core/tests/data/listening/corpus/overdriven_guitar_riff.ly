\version "2.24.0"
% A two-page riff for overdriven electric guitar in 13/4 (three, three,
% three, two and two quarters) in E minor, written an octave above
% sounding, picked in quarters, eighths and halves.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,2,2 13/4 \key e \minor
  e4 e g b a8 g e4 d e2 g4 a b2 | d'4 b a b a8 g e4 d2 e4 g8 a b4 e2 | \break
  e'4 d' b d' b8 a g4 a2 b4 d' b a2 | g4 a b e'2 d'4 b a8 g e4 fis g e2 | \break
  b4 b d' e' g'8 e' d'4 b2. a4 b d'2 | e'4 e' d' b a8 b d'4 e'2. d'4 b a b | \pageBreak
  g'4 fis' e' d' b8 d' e'4 g'2 e'4 d' e' b2 | a4 b d' e' d'8 b a4 g2. a4 b e2 | \break
  e4 g a b d'8 e' g'4 fis'2 e'4 d' b a2 | b4 d' e' g' e'8 d' b4 a2. g4 a b2 | \break
  e'4 d' b a g8 a b4 d'2 e'4 g' e' d'2 | b4 a g e g8 a b4 a2 g4 e1 |
  \bar "|."
}
\layout { }
}
