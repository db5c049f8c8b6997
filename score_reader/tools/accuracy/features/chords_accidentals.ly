\version "2.24.0"
% Bar fixture "chords_accidentals", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 <c' e' g'>4 <d' fis' a'>4 <es' g' bes'>2 |
  <f' as' c''>2 <g' b' d'' f''>2 |
  \break
  <a' cis'' e''>4. <bes' d'' f''>8 <c'' e'' g''>2 |
  <c' e' g' c''>1 |
  \bar "|."
}
\layout { }
\midi { }
}
