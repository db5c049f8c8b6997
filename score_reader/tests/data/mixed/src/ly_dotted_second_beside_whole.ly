\version "2.24.0"
% A dotted quarter of the upper voice a second above or below the lower
% voice's dotted whole, side by side, their dots one above the other after
% the whole.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new Staff {
    \numericTimeSignature \time 3/2
    << { f'4. g'4. a'2. } \\ { e'1. } >> |
    << { c''4. b'4. a'2. } \\ { b'1. } >> \bar "|."
  }
  \layout { }
}
