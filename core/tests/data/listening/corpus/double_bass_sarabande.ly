\version "2.24.0"
% A slow two-page sarabande for the double bass, bowed, in 3/4 in G minor,
% in bass clef, written an octave above sounding, A2 to F4 as written.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key g \minor
  g4 bes2 | a4 c'4. bes8 | a4 g4 fis4 | g2. | \break
  d'4 f'2 | ees'4 d'4 c'4 | bes4 a4. g8 | a2. | \break
  bes4 d'2 | c'4 a4 fis4 | g4 ees4 c4 | d2. | \pageBreak
  d4 g2 | fis4 a4 c'4 | bes4 a4 g4 | d'2. | \break
  ees'4 c'2 | d'4 bes4 g4 | c'4 a4. g8 | fis2. | \break
  g4 bes4 d'4 | ees'4 c'4 a4 | d'4 fis4 a,4 | g2. |
  \bar "|."
}
\layout { }
}
