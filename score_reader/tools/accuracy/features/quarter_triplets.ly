\version "2.24.0"
% Bar fixture "quarter_triplets", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tuplet 3/2 { c''4 d''4 e''4 } f''2 |
  g''2 \tuplet 3/2 { a''4 g''4 f''4 } |
  \tuplet 3/2 { e''4 d''4 c''4 } \tuplet 3/2 { d''4 e''4 f''4 } |
  \break
  \tuplet 3/2 { g''4 a''4 b''4 } c'''2 |
  \tuplet 3/2 { b'4 a'4 g'4 } \tuplet 3/2 { a'8 b'8 c''8 } d''4 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
