\version "2.24.0"
% Bar fixture "double_dotted", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''2.. d''8 |
  e''4.. f''16 g''2 |
  a''8.. b''32 c'''4 g''2 |
  \break
  f''4.. e''16 d''4.. c''16 |
  c''2.. r8 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
