\version "2.24.0"
% Bar fixture "offbeat_triplets", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''8 \tuplet 3/2 { r8 d''8 e''8 } f''8 g''4 a''4 |
  \tuplet 3/2 { r8 e''8 f''8 } \tuplet 3/2 { r8 g''8 a''8 } g''2 |
  c''4 \tuplet 3/2 { r4 d''4 e''4 } f''4 |
  \break
  \tuplet 3/2 { r8 c''8 d''8 } e''4 \tuplet 3/2 { d''8 r8 b'8 } c''4 |
  r8 \tuplet 3/2 { c''8 d''8 e''8 } r8 d''2 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
