\version "2.24.0"
% Bar fixture "key_changes", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key c \major c''4 e''4 g''4 c'''4 |
  \key d \major fis''4 d''4 a'4 cis''4 |
  d''1 |
  \break
  \key es \major es''4 g''4 bes''4 as''4 |
  g''2 f''2 |
  \key c \major c''4 f''4 b'4 e''4 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
