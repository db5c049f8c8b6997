\version "2.24.0"
% Triplets of the upper voice that end in a rest, over the lower voice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 2/4
    << { \tuplet 3/2 { bes'8 g'8 r8 } g'8 r8 } \\ { g'4 es'4 } >> |
    << { \tuplet 3/2 { b'4 cis''4 r4 } } \\ { e'2 } >> |
    a'2 \bar "|."
  }
  \layout { }
}
