\version "2.24.0"
% A two-page polka for tuba in 2/4 in B-flat major, in bass clef, F2 to
% B-flat3; its first page closes on a leap of a tenth up from F2.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 2/4 \key bes \major
  bes,4 d4 | f4 d4 | es8 f8 g8 es8 | f2 | \break
  f8 es8 d8 c8 | bes,4 d4 | c8 d8 es8 c8 | f,2 | \break
  bes,8 c8 d8 es8 | f4 bes4 | a8 g8 f8 es8 | f,4 a4 | \pageBreak
  bes4 f4 | d4 bes,4 | es4 g4 | f2 | \break
  g8 f8 es8 d8 | c4 f4 | d8 es8 f8 d8 | c2 | \break
  f,8 a,8 c8 es8 | d4 bes,4 | f,4 f4 | bes,2 |
  \bar "|."
}
\layout { }
}
