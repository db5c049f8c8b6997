\version "2.24.0"
% Bar fixture "duplets", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 6/8 \tuplet 2/3 { c''8 d''8 } e''8 f''8 g''8 |
  \tuplet 2/3 { a''8 g''8 } \tuplet 2/3 { f''8 e''8 } |
  d''4. \tuplet 2/3 { c''8 b'8 } |
  \break
  \tuplet 2/3 { f''4 d''4 } |
  c''4. \tuplet 2/3 { d''8 e''8 } |
  c''2. |
  \bar "|."
}
\layout { }
\midi { }
}
