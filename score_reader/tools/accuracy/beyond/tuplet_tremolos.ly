\version "2.24.0"
% Bar fixture "tuplet_tremolos", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \tuplet 3/2 { c''4:16 d''4:16 e''4:16 } f''2:16 |
  \tuplet 3/2 { c''8:32 d''8:32 e''8:32 } \tuplet 3/2 { f''8:32 e''8:32 d''8:32 } c''2 |
  \break
  \tuplet 5/4 { c''16:32 d''16 e''16 f''16 g''16 } a''4 \tuplet 3/2 { <c'' e''>4:16 <d'' f''>4:16 <e'' g''>4:16 } |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
