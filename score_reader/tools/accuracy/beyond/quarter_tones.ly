\version "2.24.0"
% Bar fixture "quarter_tones", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''4 cih''4 d''4 deh''4 |
  e''4 f''4 g''2 |
  fih''2 g''4 aeh''4 |
  \break
  a''4 g''4 f''4 e''4 |
  d''4 ceh''4 b'2 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
