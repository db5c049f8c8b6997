\version "2.24.0"
% Bar fixture "tremolo_beams", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''8:32 d''8:32 e''8:32 f''8:32 g''8:32 a''8:32 g''4 |
  <c'' e''>8:32 <d'' f''>8:32 <e'' g''>8:32 <c'' e''>8:32 <c'' e'' g''>2:16 |
  \break
  <e' g' c''>1:16 |
  c''16:32 d''16:32 e''16:32 f''16:32 g''4 <g' b' d''>2:16 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
