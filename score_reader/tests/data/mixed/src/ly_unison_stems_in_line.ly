\version "2.24.0"
% Two voices on one pitch at a bar's start, the upper voice's black head
% beside the lower voice's half, their stems in one line (up from the one,
% down from the other): a quarter, and an eighth of a triplet, each at the
% start of a system.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4
    << { e'4 f'4 r8 g'8 f'4 } \\ { e'2 e'4 r4 } >> | \break
    << { e'4 f'4 r8 g'8 f'4 } \\ { e'2 e'4 r4 } >> | \break
    << { \tuplet 3/2 { f'8 b'8 a'8 } c''4 f''2 } \\ { f'2 d'2 } >> \bar "|."
  }
  \layout { }
}
