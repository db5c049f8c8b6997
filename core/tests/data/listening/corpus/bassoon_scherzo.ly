\version "2.24.0"
% A two-page scherzo for bassoon in 3/4 in D minor, bass clef, A2 to D4,
% in quarters and eighths; its second half turns to F major and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key d \minor
  d4 a4 f8 e8 | d8 e8 f8 g8 a4 | bes4 a4 g4 | a2 a,4 | \break
  d8 f8 a8 f8 d'4 | cis'4 a4 e4 | f8 e8 d8 e8 f8 g8 | a2. | \break
  bes4 g4 e4 | a4 f4 d4 | a,4 cis4 e4 | d2. | \pageBreak
  f4 c4 a,4 | bes,8 c8 d8 e8 f4 | g4 c'4 bes4 | a2 f4 | \break
  e8 f8 g8 a8 bes4 | a8 g8 f8 e8 d4 | e4 g4 c'4 | c2. | \break
  d4 f4 a4 | bes4 g4 e4 | f8 e8 d8 cis8 d8 e8 | d2. |
  \bar "|."
}
\layout { }
}
