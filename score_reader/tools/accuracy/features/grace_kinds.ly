\version "2.24.0"
% Bar fixture "grace_kinds", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \acciaccatura d''8 c''4 \grace b'8 a'4 \acciaccatura f''8 e''2 |
  \grace c''16 \grace d''16 \grace e''16 f''2 \grace <e'' g''>8 c''2 |
  \break
  \grace <b' d''>8 <c'' e''>2 \acciaccatura a'8 <f' a'>2 |
  \acciaccatura g''8 g''4 \grace f''16 \grace e''16 d''4 c''2 |
  \bar "|."
}
\layout { }
\midi { }
}
