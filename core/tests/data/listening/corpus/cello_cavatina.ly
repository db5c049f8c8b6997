\version "2.24.0"
% A two-page cavatina for cello in 4/4 in D minor, slow, bass clef, A2 to
% D4; its first page closes on A2 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key d \minor
  d2 f4 a4 | d'2 c'4 bes4 | a4 g4 f4 e4 | f1 | \break
  g2 bes4 d'4 | c'2 a4 f4 | e4 f4 g4 a4 | d1 | \break
  bes,2 d4 f4 | a2 g4 f4 | e4 cis4 d4 e4 | a,1 | \pageBreak
  d2 a4 f4 | g2 bes4 d'4 | c'4 bes4 a4 g4 | f1 | \break
  e2 g4 bes4 | a2 f4 d4 | g4 f4 e4 d4 | cis1 | \break
  d2 f4 a4 | bes2 a4 g4 | f4 e4 d4 cis4 | d1 |
  \bar "|."
}
\layout { }
\midi { }
}
