\version "2.24.0"
% Two voices crossed a second apart: the upper voice's dotted note the
% lower one, on a line with its stem up, right of the lower voice's head in
% the space above it, its dot after both in that space (bars 1 and 3); bar 2
% dots the lower voice's note in the space.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new Staff {
    \clef bass \key es \major \time 6/8
    << { bes,4. as,4. } \\ { c4 as,2 } >> |
    << { bes,4 as,2 } \\ { c4. as,4. } >> |
    << { bes,4. d8 es16 bes, g,8 } \\ { c4 bes,2 } >> \bar "|."
  }
  \layout { }
}
