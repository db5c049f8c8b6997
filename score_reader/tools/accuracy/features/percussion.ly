\version "2.24.0"
% Feature piece "percussion", written by make_features.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new DrumStaff \drummode {
  \numericTimeSignature \time 4/4 bd4 sn4 bd4 sn4 |
  hh8 hh8 sn4 hh8 hh8 sn4 |
  bd4 tomh4 toml4 sn4 |
  \break
  cymc2 bd2 |
  sn8 sn8 sn8 sn8 bd4 bd4 |
  sn1 |
  \bar "|."
}
\layout { }
}
