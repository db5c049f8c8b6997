\version "2.24.0"
% A two-page song in 5/4 (three and two quarters) in D major for the
% double bass, bowed, in bass clef: quarters and halves with a few
% eighths, its first page closing on D3 after D4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 5/4 \key d \major
  d4 fis a d'2 | cis'4 b a fis2 | g4 b d' e' fis' | \break
  e'2 d'4 cis' b | a2. fis4 d | e4 fis g a2 | \break
  b4 cis' d' e'2 | fis'4 e' d' cis' a | d'2. d2 | \pageBreak
  g4 b d' b2 | a4 cis' e' a2 | b4 a g fis e | \break
  fis2 a4 d'2 | cis'4 b a8 b cis'4 a | b2 g4 e2 | \break
  fis4 g a b cis' | d'4 a fis e cis | d1~ d4 |
  \bar "|."
}
\layout { }
}
