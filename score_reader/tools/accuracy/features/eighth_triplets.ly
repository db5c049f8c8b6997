\version "2.24.0"
% Bar fixture "eighth_triplets", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \tuplet 3/2 { e''8 f''8 g''8 } a''4 g''4 |
  \tuplet 3/2 { f''8 e''8 d''8 } \tuplet 3/2 { c''8 d''8 e''8 } f''4 |
  e''4 \tuplet 3/2 { d''8 c''8 b'8 } c''4 |
  \break
  \tuplet 3/2 { a'8 b'8 c''8 } \tuplet 3/2 { d''8 e''8 f''8 } \tuplet 3/2 { g''8 f''8 e''8 } |
  c''2. |
  \bar "|."
}
\layout { }
\midi { }
}
