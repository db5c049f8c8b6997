\version "2.24.0"
% Quarter-note triplets of the upper voice over the lower voice's half rest.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4
    << { aes'2 \tuplet 3/2 { c''4 c''4 c''4 } } \\ { des'2 r2 } >> |
    << { \tuplet 3/2 { g'4 a'4 b'4 } c''2 } \\ { r2 e'2 } >> \bar "|."
  }
  \layout { }
}
