\version "2.24.0"
% Bar fixture "sextuplets", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tuplet 6/4 { c''16 e''16 g''16 c'''16 g''16 e''16 } \tuplet 6/4 { d''16 f''16 a''16 d'''16 a''16 f''16 } c''2 |
  e''4 \tuplet 6/4 { f''16 e''16 d''16 c''16 b'16 a'16 } g'2 |
  \break
  \tuplet 6/4 { a'16 b'16 c''16 d''16 e''16 f''16 } g''4 \tuplet 6/4 { f''16 e''16 d''16 c''16 b'16 a'16 } g'4 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
