\version "2.24.0"
% Bar fixture "same_rhythm", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 << { f''2 e''4 a''4 } \\ { bes'2 a'4 e'4 } >> |
  << { d''4 c''4 b'2 } \\ { g'4 e'4 d'2 } >> |
  \bar "|."
}
\layout { }
\midi { }
}
