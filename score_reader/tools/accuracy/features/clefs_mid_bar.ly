\version "2.24.0"
% Bar fixture "clefs_mid_bar", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''4 e''4 \clef bass c4 e4 |
  g4 \clef alto c'4 e'4 g'4 |
  e'4 \clef tenor d'4 \clef treble d''4 b'4 |
  \break
  c''2 \clef bass c2 |
  \clef treble g'1 |
  \bar "|."
}
\layout { }
\midi { }
}
