\version "2.24.0"
% Bar fixture "triplets_with_rests", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 2/4 \tuplet 3/2 { c''8 r8 e''8 } \tuplet 3/2 { r8 d''8 c''8 } |
  \tuplet 3/2 { g''8 f''8 r8 } e''4 |
  \tuplet 3/2 { r8 a''8 g''8 } f''4 |
  \break
  \tuplet 3/2 { e''8 r8 c''8 } \tuplet 3/2 { d''8 e''8 r8 } |
  \tuplet 3/2 { r4 c''4 e''4 } |
  c''2 |
  \bar "|."
}
\layout { }
\midi { }
}
