\version "2.24.0"
% Bar fixture "unknown_glyph", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''4 d''4 e''4 f''4 |
  g''4 \once \override TextScript.outside-staff-priority = ##f \once \override TextScript.Y-offset = #-1 a''4-\markup \musicglyph "accordion.discant" g''4 f''4 |
  e''4 d''4 c''2 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
