\version "2.24.0"
% Bar fixture "same_rhythm_rests", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 3/4 << { f''2 r4 } \\ { a'2 r4 } >> |
  << { e''4 r4 d''4 } \\ { c''4 r4 g'4 } >> |
  << { r4 c''2 } \\ { r4 e'2 } >> |
  \bar "|."
}
\layout { }
\midi { }
}
