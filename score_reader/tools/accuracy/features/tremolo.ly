\version "2.24.0"
% Bar fixture "tremolo", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 g''2:16 c''2:16 |
  e''4:16 d''4:16 c''2:16 |
  b'8:32 c''8:32 d''4 e''2 |
  \break
  c''1:16 |
  <c'' e''>2:16 <b' d''>2:16 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
