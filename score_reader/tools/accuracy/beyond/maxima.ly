\version "2.24.0"
% Bar fixture "maxima", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 8/1 c''\maxima |
  \numericTimeSignature \time 4/1 d''\longa |
  \break
  \numericTimeSignature \time 8/1 e''\maxima |
  \numericTimeSignature \time 4/1 c''\longa |
  \bar "|."
}
\layout { }
\midi { }
}
