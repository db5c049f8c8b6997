\version "2.24.0"
% A two-page walking line for acoustic bass in 4/4 in B-flat major, bass
% clef, sounding an octave under its written notes (B-flat 1 to D3), whose
% repeat runs from the last system of its first page over the turn into
% its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key bes \major
  bes,4 d4 f4 a4 | g4 f4 d4 bes,4 | c4 es4 g4 fis4 | f4 a4 c'4 a4 | \break
  bes4 aes4 f4 d4 | es4 g4 bes4 b4 | c'4 bes4 g4 es4 | f4 c4 d8 c8 cis4 | \break
  \repeat volta 2 {
    d4 fis4 a4 c'4 | d'4 c'4 a4 aes4 | g4 b4 d'4 b4 | g4 f4 d4 des4 | \pageBreak
    c4 e4 g4 bes4 | c'4 bes8 a8 g4 e4 | f4 a4 c'4 a4 | f4 g4 a4 c'4 | \break
  }
  bes4 d'4 c'4 a4 | g4 bes4 d'4 des'4 | c'4 bes4 g4 es4 | f4 a4 c'4 b4 | \break
  bes4 aes4 f4 d4 | es4 g4 bes4 g4 | f4 es4 d4 c4 | bes,2. r4 |
  \bar "|."
}
\layout { }
}
