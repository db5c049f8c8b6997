\version "2.24.0"
% Bar fixture "breves", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/2 c''\breve |
  d''1 e''1 |
  f''2 e''2 d''1 |
  \break
  e''\breve |
  r1 g'1 |
  c''\breve |
  \bar "|."
}
\layout { }
\midi { }
}
