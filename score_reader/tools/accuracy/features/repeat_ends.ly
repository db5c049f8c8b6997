\version "2.24.0"
% Bar fixture "repeat_ends", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 3/4 c''4 d''4 e''4 |
  f''2. \bar ":|."
  g''4 f''4 e''4 |
  \break
  d''2 c''4 \bar ":|."
  \numericTimeSignature \time 4/4 c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
