\version "2.24.0"
% A two-page line for synth bass in 22/8 (six beats of three eighths
% and two of two) in F major, bass clef, F2 to D4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3,3,3,3,3,3,2,2 22/8 \key f \major
  f,4 f8 c4 a,8 f,4 a,8 c4 f8 a4 f8 c4 a,8 bes,4 c4 | d4 d8 f4 a8 d'4 a8 f4 d8 bes,4 d8 f4 bes8 a4 g4 | \break
  c4 c8 e4 g8 c'4 g8 e4 c8 f4 a8 c'4 a8 g4 e4 | f4 e8 d4 c8 bes,4 a,8 g,4 bes,8 c4 e8 g4 bes8 c'4 c4 | \break
  a,4 a8 g4 f8 e4 d8 cis4 e8 a4 e8 cis4 a,8 d4 f4 | bes,4 bes8 a4 g8 f4 d8 c4 e8 g4 c'8 bes4 g8 e4 c4 | \pageBreak
  f,8 f8 a8 c'4 a8 f4 c8 a,4 c8 f4 g8 a4 bes8 c'4 a4 | bes4 a8 g4 f8 e4 f8 g4 c8 e4 g8 c'4 bes8 a4 g4 | \break
  f4 a8 d'4 c'8 bes4 a8 g4 f8 e4 g8 bes4 d8 c4 e4 | f4 f8 a4 c'8 d'4 c'8 bes4 g8 e4 g8 c'4 e8 f4 a4 | \break
  bes,4 d8 f4 bes8 a4 f8 g4 e8 c4 e8 g4 bes8 a4 c'4 | bes4 g8 e4 c8 f4 a8 c'4 a8 g4 e8 c4 e8 f4 f,4 |
  \bar "|."
}
\layout { }
}
