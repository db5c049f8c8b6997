\version "2.24.0"
% Bar fixture "fingerings", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 2/4 e'8-2 f'8 g'8 a'8-2 |
  c''8-4 d''8-2 e''8 f''8-4 |
  g'16 a'16-4 b'16 c''16 d''16 c''16-2 b'16-4 a'16 |
  \break
  \numericTimeSignature \time 6/8 e'8 f'8-2 g'8 a'8-4 b'8 c''8 |
  d''8-2 e''8 f''8-4 g''4. |
  c''2. |
  \bar "|."
}
\layout { }
\midi { }
}
