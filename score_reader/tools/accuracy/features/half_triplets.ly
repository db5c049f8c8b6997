\version "2.24.0"
% Bar fixture "half_triplets", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tuplet 3/2 { c''2 e''2 g''2 } |
  \tuplet 3/2 { f''2 d''2 b'2 } |
  c''2 \tuplet 3/2 { e''4 d''4 c''4 } |
  \break
  \tuplet 3/2 { g'2 a'2 b'2 } |
  \tuplet 3/2 { c''2 d''4 } e''2 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
