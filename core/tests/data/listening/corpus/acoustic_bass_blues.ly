\version "2.24.0"
% A two-page walking blues line for acoustic bass in 4/4 in F major, bass
% clef, sounding an octave under its written notes (C2 to E-flat 3), whose
% repeat runs from the last system of its first page over the turn into
% its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key f \major
  f4 a4 c'4 es'4 | d'4 bes4 aes4 f4 | f4 g4 a4 c'4 | es'4 d'4 c'4 b4 | \break
  bes4 a4 aes4 f4 | d4 f4 aes4 b4 | c'4 a4 f4 es4 | d4 fis4 a4 c'4 | \break
  \repeat volta 2 {
    bes4 a4 g4 f4 | e4 g4 bes4 c'4 | a4 f4 d4 fis4 | g4 bes4 c4 e4 | \pageBreak
    f4 a4 c'4 a4 | bes4 d'4 c'4 aes4 | f4 e4 es4 d4 | f4 a4 c'4 b4 | \break
  }
  bes4 aes4 f4 d4 | d4 f4 aes4 a4 | c'4 a4 g4 f4 | fis4 a4 c'4 d'4 | \break
  bes4 g4 d4 f4 | e4 g4 c'4 bes4 | a4 c'4 d'4 fis4 | g4 c4 f2 |
  \bar "|."
}
\layout { }
}
