\version "2.24.0"
% Bar fixture "graces", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \grace d''8 c''4 b'4 \grace b'8 a'4 g'4 |
  \grace g''8 f''2 e''2 |
  \grace e''16 \grace f''16 d''2 c''2 |
  \bar "|."
}
\layout { }
\midi { }
}
