\version "2.24.0"
% Bar fixture "triplets", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 2/4 \tuplet 3/2 { c''8 d''8 e''8 } f''4 |
  \tuplet 3/2 { g''4 f''4 e''4 } |
  \tuplet 3/2 { d''8 c''8 b'8 } \tuplet 3/2 { c''8 d''8 e''8 } |
  \break
  \once \omit TupletNumber \once \omit TupletBracket \tuplet 3/2 { c''8 d''8 e''8 } f''4 |
  \once \omit TupletNumber \once \omit TupletBracket \tuplet 3/2 { g''8 f''8 e''8 } \once \omit TupletNumber \once \omit TupletBracket \tuplet 3/2 { d''8 c''8 b'8 } |
  c''2 |
  \bar "|."
}
\layout { }
\midi { }
}
