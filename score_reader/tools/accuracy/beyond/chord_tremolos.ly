\version "2.24.0"
% Bar fixture "chord_tremolos", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 <c'' e''>4:8 <d'' f''>4:16 <e'' g'' c'''>2:32 |
  <fis' a' d''>2.:32 <g' b'>4:16 |
  <c' e' g' c''>1:32 |
  \break
  <bes' d''>4.:16 <a' c''>8:16 <g' bes' es''>2:32 |
  <c'' e''>2:8 <d'' f''>2:8 |
  <c'' e'' g''>1 |
  \bar "|."
}
\layout { }
\midi { }
}
