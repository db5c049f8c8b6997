\version "2.24.0"
% Feature piece "drum_mixed_heads", written by make_features.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new DrumStaff \drummode {
  \numericTimeSignature \time 4/4 cymc4 cymc4 cymc2 |
  cymc2 cymc4 cymc4 |
  cymc4 sn4 cymc2 |
  \break
  cymc4 cymc2 cymc4 |
  cymc2 bd2 |
  \bar "|."
}
\layout { }
}
