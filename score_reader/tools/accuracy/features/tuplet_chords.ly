\version "2.24.0"
% Bar fixture "tuplet_chords", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tuplet 3/2 { <c'' e''>8 <d'' f''>8 <e'' g''>8 } <f'' a''>4 \tuplet 3/2 { <e'' g''>4 <d'' f''>4 <c'' e''>4 } |
  \tuplet 5/4 { <c'' e''>16 d''16 <e'' g''>16 f''16 <g'' b''>16 } <a'' c'''>4 <g'' b''>2 |
  \break
  \tuplet 3/2 { <g' b'>8 r8 <a' c''>8 } <b' d''>2. |
  <c'' e'' g''>1 |
  \bar "|."
}
\layout { }
\midi { }
}
