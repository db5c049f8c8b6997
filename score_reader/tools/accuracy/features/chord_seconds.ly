\version "2.24.0"
% Bar fixture "chord_seconds", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 <c'' d''>4 <e'' f''>4 <g'' a''>2 |
  <c'' d'' e''>2 <f' g' a' b'>2 |
  \break
  <e' g' c''>4. <f' a' d''>8 <g' b' e''>2~ |
  <g' b' e''>4 <a' c'' f''>2. |
  <b' c''>2. <a' b'>4 |
  \bar "|."
}
\layout { }
\midi { }
}
