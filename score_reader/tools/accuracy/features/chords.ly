\version "2.24.0"
% Bar fixture "chords", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 <c' e' g'>1 |
  <d' f' a'>2 <e' g' b'>2 |
  <c' e' g' c''>1 |
  \bar "|."
}
\layout { }
\midi { }
}
