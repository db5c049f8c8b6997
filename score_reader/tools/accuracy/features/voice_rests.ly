\version "2.24.0"
% Bar fixture "voice_rests", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 << { e''4 f''4 g''2 } \\ { r2 c''4 b'4 } >> |
  << { a''2 r4 g''4 } \\ { r4 c''4 d''2 } >> |
  << { f''8 e''8 d''8 c''8 b'2 } \\ { r2. g'4 } >> |
  \break
  << { c''1 } \\ { r4 e'4 f'4 g'4 } >> |
  << { r2 d''2 } \\ { g'2 b'2 } >> |
  << { c''1 } \\ { e'1 } >> |
  \bar "|."
}
\layout { }
\midi { }
}
