\version "2.24.0"
% Bar fixture "sixteenths", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 2/4 c''16 d''16 e''16 f''16 g''8 r16 a''16 |
  r16 g''16 f''16 e''16 d''8. c''16 |
  b'16 r8 c''16 d''4 |
  \break
  e''16 d''16 r8 c''16 r16 b'16 r16 |
  c''8. d''16 e''8 r8 |
  c''2 |
  \bar "|."
}
\layout { }
\midi { }
}
