\version "2.24.0"
% Bar fixture "long_values", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/1 d''\longa |
  e''\breve. f''1 |
  \numericTimeSignature \time 8/1 g''\longa. a''\breve |
  \break
  \numericTimeSignature \time 4/1 g''\breve f''1. e''2 |
  c''\longa |
  \bar "|."
}
\layout { }
\midi { }
}
