\version "2.24.0"
% A two-page line for bass and lead synth in 24/4 (4, 4, 4, 4, 4, 4), in E-flat major, bass clef.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4,4,4,4,4,4 24/4 \key ees \major
  f,2. g,4 c,4 d,4 f,4 d,4 c,4 d,4 c,2 g,2 ees,2 c,2. d,4 f,2 d,2 |
  f,2 g,2 c,2 c,2 g,2 g,2 bes,4 d4 d4 c4 d4 c4 g,4 aes,4 d,4 ees,4 d,4 g,4 | \break
  ees,4 d,4 c,4 ees,4 f,2 d,2 c,2 c,2 ees,4 g,4 f,4 g,4 d2 c2 g2 d2 |
  g,4 bes,4 bes,4 g,4 bes,4 bes,4 f,2 c,4 c,4 c,2 c,4 c,4 c,2 d,2 f,2 c,4 d,4 ees,4 aes,4 | \break
  f,4 g,4 aes,4 g,4 f,2 ees,2 bes,4 aes,4 bes,2 ees,2 aes,2 g,4 f,4 ees,4 aes,4 c2. bes,4 |
  f4 aes4 f2 d2 d2 f2 g2 bes4 bes4 c'4 c'4 c'2 aes2 f2. d4 | \pageBreak
  aes4 aes4 g4 aes4 c'4 c'4 aes2 d4 c4 d4 ees4 c4 g,4 f,2 g,2 g,2 c,2. d,4 |
  f,2. g,4 ees,2 g,2 bes,4 f,4 c,2 g,4 d,4 g,2 aes,2 aes,2 bes,2. aes,4 | \break
  ees4 aes4 f4 c4 d2 d2 ees2 bes,2 aes,4 bes,4 aes,4 bes,4 aes,4 d4 d4 aes,4 ees2. d4 |
  f4 g4 aes2 d2 aes,2 f,4 g,4 aes,4 g,4 ees,2 g,2 aes,2 g,2 f,2 g,2 | \break
  d4 d4 bes,2 c4 bes,4 c2 g4 g4 c'2 bes2 bes2 aes2. g4 ees2. bes,4 |
  aes,2. d4 bes,2 aes,2 c2 bes,2 ees,2 d,2 c,4 c,4 c,4 c,4 ees,1 |
  \bar "|."
}
\layout { }
}
