\version "2.24.0"
% Bar fixture "shortest_values", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 1/8 c''16 d''32 e''64 f''128 g''256 a''512 b''1024 b''1024 |
  c'''32. b''64 a''64. g''128 f''128. e''256 d''256. c''512 b'512. a'1024 g'256 |
  \break
  r16 c''128 r128 d''256 r256 e''512 r512 f''1024 r1024 g''32 a''512 |
  c''8 |
  \bar "|."
}
\layout { }
\midi { }
}
