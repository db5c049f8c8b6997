\version "2.24.0"
% Bar fixture "octave_clefs", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \clef "treble_8" \numericTimeSignature \time 4/4 c'4 e'4 g'4 c''4 |
  a4 b4 c'2 |
  d'4 g4 c'2 |
  \break
  \clef "bass^8" c'4 a4 f4 c4 |
  g4 e4 c4 e4 |
  c1 |
  \bar "|."
}
\layout { }
\midi { }
}
