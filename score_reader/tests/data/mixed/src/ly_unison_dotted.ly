\version "2.24.0"
% Two voices on one pitch at a bar's start, one of them dotted or both: a
% dotted quarter beside a dotted half, a quarter beside a dotted half.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4
    << { g'4. as'4. r4 } \\ { g'2. r4 } >> |
    << { e'4. r8 c''2 } \\ { e'2. b4 } >> |
    << { f'4 g'4 bes'2 } \\ { f'2. g'4 } >> \bar "|."
  }
  \layout { }
}
