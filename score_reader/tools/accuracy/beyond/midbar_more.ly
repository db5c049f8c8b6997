\version "2.24.0"
% Bar fixture "midbar_more", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 3/4 c''4 \bar "!" d''8 e''8 f''4 |
  \tuplet 3/2 { g''8 a''8 g''8 } \bar "|" f''4 e''4 |
  d''4.~ \bar "!" d''8 c''4 |
  \break
  \numericTimeSignature \time 5/4 <c'' e''>2 \bar "|" <d'' f''>4 \bar "!" <e'' g''>2 |
  c''8 d''8 \bar "!" e''8 f''8 g''2. |
  c''1 r4 |
  \bar "|."
}
\layout { }
\midi { }
}
