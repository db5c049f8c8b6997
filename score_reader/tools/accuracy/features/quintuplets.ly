\version "2.24.0"
% Bar fixture "quintuplets", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tuplet 5/4 { c''16 d''16 e''16 f''16 g''16 } a''4 \tuplet 5/4 { g''16 f''16 e''16 d''16 c''16 } b'4 |
  \tuplet 5/4 { e''8 d''8 c''8 b'8 a'8 } g'2 |
  \break
  c''4 \tuplet 5/4 { d''16 e''16 f''16 e''16 d''16 } c''2 |
  \tuplet 5/4 { g'8 a'8 b'8 c''8 d''8 } e''2 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
