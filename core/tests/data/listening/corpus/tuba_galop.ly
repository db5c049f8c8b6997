\version "2.24.0"
% A two-page galop for tuba in 2/4 in F major, in bass clef, fast, F2 to
% D4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 2/4 \key f \major
  f,8 a,8 c8 f8 | a4 f4 | g8 e8 c8 e8 | g4 c4 | \break
  a8 f8 c8 f8 | a8 c'8 a8 f8 | g8 bes8 a8 g8 | f4 r4 | \break
  c8 e8 g8 c'8 | bes8 g8 e8 c8 | d8 f8 a8 d'8 | c'4 a4 | \pageBreak
  bes8 a8 g8 f8 | e8 f8 g8 c8 | f8 a8 c'8 a8 | f4 r4 | \break
  d8 f8 bes8 d'8 | c'8 a8 f8 c8 | bes,8 d8 g8 bes8 | a4 f4 | \break
  g8 e8 c8 e8 | f8 a8 g8 e8 | f8 c8 a,8 c8 | f,4 r4 |
  \bar "|."
}
\layout { }
}
