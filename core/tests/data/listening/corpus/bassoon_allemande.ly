\version "2.24.0"
% A two-page allemande for bassoon in 4/4 in F major, in bass clef, F2
% to D4, whose first page closes on C3 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key f \major
  f,8 a,8 c8 f8 a4 g8 f8 | e8 g8 c'8 bes8 a4 f4 | d8 f8 bes8 a8 g4 c'4 | a4 f4 c2 | \break
  d8 e8 f8 g8 a4 d'4 | c'8 bes8 a8 g8 f4 a4 | bes8 a8 g8 f8 e4 g4 | f2 f,2 | \break
  a,8 c8 f8 a8 c'4 bes8 a8 | g8 bes8 e8 g8 c4 e4 | f8 e8 d8 c8 bes,4 g,4 | c4 c4 c2 | \pageBreak
  c8 e8 g8 bes8 a4 f4 | bes8 d'8 c'8 bes8 a4 g4 | f8 a8 d'8 c'8 bes4 g4 | e4 g4 c'2 | \break
  d'8 c'8 bes8 a8 g4 bes4 | a8 g8 f8 e8 d4 f4 | g8 f8 e8 d8 c4 e4 | f2 a2 | \break
  bes8 a8 g8 f8 e4 d4 | c8 f8 a8 c'8 bes4 g4 | a8 f8 c8 a,8 bes,4 c4 | f,1 |
  \bar "|."
}
\layout { }
}
