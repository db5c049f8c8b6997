\version "2.24.0"
% Bar fixture "dotted", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''4. d''8 e''4. f''8 |
  g''2. a''4 |
  b''8. a''16 g''8. f''16 e''2 |
  \break
  d''2. c''8 b'8 |
  c''8. d''16 e''4 d''4. c''8 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
