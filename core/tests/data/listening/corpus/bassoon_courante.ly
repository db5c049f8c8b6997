\version "2.24.0"
% A two-page courante for bassoon in 2/4 in G minor, in bass clef, D2 to
% E-flat4, fast; its first page closes on F3 after a climb from B-flat2.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 2/4 \key g \minor
  g8 bes8 d'8 bes8 | a8 fis8 d4 | g8 a8 bes8 c'8 | d'4 d4 | \break
  es8 g8 c'8 es'8 | d'8 c'8 bes8 a8 | bes8 g8 d8 g8 | fis4 d4 | \break
  g,8 bes,8 d8 g8 | f8 es8 d8 c8 | bes,8 d8 f8 bes8 | a4 f4 | \pageBreak
  bes8 c'8 d'8 bes8 | es'8 d'8 c'8 bes8 | a8 g8 fis8 g8 | d4 d,4 | \break
  g,8 d8 g8 bes8 | c8 es8 g8 c'8 | a8 fis8 d8 fis8 | g4 d4 | \break
  es8 g8 bes8 es'8 | d'8 bes8 g8 bes8 | a8 d8 fis8 a8 | g4 g,4 |
  \bar "|."
}
\layout { }
}
