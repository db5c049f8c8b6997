\version "2.24.0"
% A two-page larghetto for cello in 3/4 in G minor, in bass clef, F-sharp 2
% to D4, slow, whose first page closes on D3 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key g \minor
  g,4 d4 g4 | bes2 a4 | g4 fis4 g4 | d2. | \break
  es4 d4 c4 | bes,4 c4 d4 | es4 g4 f4 | bes,2. | \break
  c4 es4 g4 | a2 fis4 | c4 bes,4 a,4 | d2. | \pageBreak
  d4 g4 bes4 | d'2 c'4 | bes4 a4 g4 | fis2. | \break
  g4 a4 bes4 | c'4 bes4 a4 | bes4 g4 es4 | d2. | \break
  es4 c4 a,4 | bes,4 g,4 d4 | c4 a,4 fis,4 | g,2. |
  \bar "|."
}
\layout { }
}
