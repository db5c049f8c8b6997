\version "2.24.0"
% Bar fixture "cut_time", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \defaultTimeSignature \time 2/2 c''2 e''2 |
  g''4 f''4 e''4 d''4 |
  c''2 g'2 |
  \break
  a'4 b'4 c''4 d''4 |
  e''2 d''2 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
