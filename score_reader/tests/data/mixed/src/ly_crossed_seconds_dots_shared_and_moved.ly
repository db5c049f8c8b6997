\version "2.24.0"
% Two voices crossed a second apart twice in a bar: first the lower voice's
% dotted half on a line beside the upper voice's dotted quarter in the space
% below, their dots one in that space; then the lower voice's quarter in a
% space left of the upper voice's dotted eighth on the line below, its dot
% after both in that space.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new Staff {
    \key g \major \time 9/8
    << { fis'4. fis'4 fis'8 e'8. fis'16 a'8 } \\ { g'2. fis'4 d'8 } >> |
    << { a'4. a'4 a'8 g'8. a'16 c''8 } \\ { b'2. a'4 fis'8 } >> \bar "|."
  }
  \layout { }
}
