\version "2.24.0"
% Bar fixture "chord_marks", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 <c' e' g' c''>2\arpeggio <d' f' a' d''>2\arpeggio |
  <c'' e''>4-. <d'' f''>4-> <e'' g''>4-- <f'' a''>4\fermata |
  <e'' g''>2\trill <d'' f''>4\mordent <c'' e''>4\turn |
  \break
  <e' g'>8-. <f' a'>8-. <g' b'>8-. <a' c''>8-. <b' d''>2-> |
  <c' e' g' c''>1\arpeggio\fermata |
  \bar "|."
}
\layout { }
\midi { }
}
