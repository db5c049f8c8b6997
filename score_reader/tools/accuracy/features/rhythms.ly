\version "2.24.0"
% Bar fixture "rhythms", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 r8. c''16 d''4 r4. e''8 |
  c''8 d''4 e''8 f''4 g''4 |
  r16 a''16 g''8 r8. f''16 e''2 |
  \break
  d''4. e''8~ e''4 r4 |
  c''2 r2 |
  r4 c''2. |
  \bar "|."
}
\layout { }
\midi { }
}
