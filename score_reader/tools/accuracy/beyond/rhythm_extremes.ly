\version "2.24.0"
% Bar fixture "rhythm_extremes", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''4... d''32 e''2 |
  f''8.. g''32 a''16... b''128 c'''4 r4. |
  c''2~ c''8.~ c''32 d''32 r4 |
  \break
  \numericTimeSignature \time 3/8 c''128 d''128 e''128 f''128 g''128 a''128 b''128 c'''128 d''16 r8 e''16. f''32 |
  e''4 r16 f''16 |
  c''4. |
  \bar "|."
}
\layout { }
\midi { }
}
