\version "2.24.0"
% Bar fixture "chord_ties", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key as \major c''1 |
  r2 <f' a' c''>2~ |
  \break
  <f' a' c''>2 <f' aes' c''>2~ |
  <f' aes' c''>1~ |
  \break
  <f' aes' c''>2 <es' g' bes'>2 |
  <es' g' bes'>2 <b' des''>2~ |
  \break
  <b' des''>1 |
  \bar "|."
}
\layout { }
\midi { }
}
