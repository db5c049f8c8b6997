\version "2.24.0"
% A two-page sarabande for trombone in 3/4 in D minor, in bass clef, slow,
% A2 to D4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key d \minor
  d4 f4. e8 | d2 a4 | bes4 a4. g8 | a2. | \break
  f4 a4. g8 | f4 e4 d4 | cis4 e4. d8 | d2. | \break
  a4 c'4. bes8 | a2 g4 | f4 g4. a8 | e2. | \pageBreak
  f4 a4. d'8 | c'2 bes4 | a4 g4. f8 | g2. | \break
  bes4 a4. g8 | f2 e4 | d4 f4. a8 | a,2. | \break
  d4 e4. f8 | g2 a4 | bes4 a4. e8 | d2. |
  \bar "|."
}
\layout { }
}
