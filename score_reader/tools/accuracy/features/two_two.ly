\version "2.24.0"
% Bar fixture "two_two", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 2/2 g'2 b'2 |
  d''4 c''4 b'4 a'4 |
  g'2 d''2 |
  \break
  e''4 d''4 c''4 b'4 |
  a'2 fis'2 |
  g'1 |
  \bar "|."
}
\layout { }
\midi { }
}
