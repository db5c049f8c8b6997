\version "2.24.0"
% Bar fixture "grace_dots", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key f \major e''2 \grace a'16 \grace c''16 bes'8. g'16 |
  \grace e''16 \grace g''16 f''8. d''16 c''2 |
  \bar "|."
}
\layout { }
\midi { }
}
