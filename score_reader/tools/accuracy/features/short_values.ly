\version "2.24.0"
% Bar fixture "short_values", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 2/4 c''32 d''32 e''32 f''32 g''32 a''32 b''32 c'''32 d''8 c''8 |
  b'16. c''32 d''16. e''32 f''4 |
  g''64 a''64 b''64 c'''64 b''64 a''64 g''64 f''64 e''8 r32 d''32 c''16 r8 |
  \break
  c''32 r32 e''32 r32 g''16 r16 c'''4 |
  g''64 f''64 e''64 d''64 c''16 r8 c''4 |
  \bar "|."
}
\layout { }
\midi { }
}
