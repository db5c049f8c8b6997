\version "2.24.0"
% Bar fixture "voices", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 << { e''4 d''4 c''2 } \\ { c'2 g'2 } >> |
  << { g''8 f''8 e''8 d''8 c''2 } \\ { r4 e'4 f'2 } >> |
  << { c''2. r4 } \\ { a'4 g'4 f'4 e'4 } >> |
  \bar "|."
}
\layout { }
\midi { }
}
