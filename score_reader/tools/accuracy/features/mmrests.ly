\version "2.24.0"
% Bar fixture "mmrests", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''4 d''4 e''4 f''4 |
  \compressMMRests { R1*4 } |
  g''1 |
  \break
  \compressMMRests { R1*2 } |
  e''4 d''4 c''2 |
  \numericTimeSignature \time 3/4 \compressMMRests { R4*9 } |
  c''2. |
  \bar "|."
}
\layout { }
\midi { }
}
