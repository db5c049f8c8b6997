\version "2.24.0"
% A two-page bass line for synth bass in 20/4 (five beats of four
% quarters) in G minor, bass clef, D2 to D4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4,4,4,4,4 20/4 \key g \minor
  g,2 d4 g4 f4 es4 d2 c4 es4 g4 c'4 bes2. a4 g1 | es2 bes,4 es4 f2 c4 f4 d4 f4 bes4 d'4 c'2 a4 fis4 g2 d2 | \break
  c4 c8 c8 es4 g4 bes,4 bes,8 bes,8 d4 f4 a,4 c4 es4 fis4 g2 d4 bes,4 a,2 d2 | g,4 bes,4 d4 g4 f2 d2 es4 d4 c4 bes,4 a,2 c4 es4 d1 | \pageBreak
  g,2 g4 f4 es2 d4 c4 bes,4 d4 f4 bes4 a2 fis2 g4 g8 g8 d4 bes,4 | c2 es4 g4 c'2 bes4 a4 bes4 a4 g4 f4 es2 c2 d1 | \break
  es4 es8 es8 g4 bes4 d4 d8 d8 f4 a4 c4 es4 g4 c'4 bes2 a4 g4 fis2 d2 | g,4 bes,4 d4 g4 c4 es4 fis4 a4 d2 c4 a,4 d2 d,2 g,1 |
  \bar "|."
}
\layout { }
}
