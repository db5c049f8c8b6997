\version "2.24.0"
% A two-page serenata for a tenor on "aah" in 3/4 in G major, D3 to G4,
% in the tenors' treble clef an octave above its sound.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef "treble_8" \time 3/4 \key g \major
  d4 g4 a4 | b2 a4 | g4 b4 d'4 | c'2. | \break
  b4 a4 g4 | a4 fis4 d4 | e4 g4 b4 | a2. | \break
  d'4 c'4 b4 | e'2 d'4 | c'4 a4 fis4 | g2. | \pageBreak
  b4 c'4 d'4 | e'2 d'4 | c'4 b4 a4 | b2. | \break
  g4 a4 b4 | c'4 e'4 g'4 | fis'4 e'4 d'4 | d'2. | \break
  e'4 d'4 c'4 | b4 a4 g4 | a4 d4 fis4 | g2. |
  \bar "|."
}
\layout { }
}
