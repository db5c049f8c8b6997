\version "2.24.0"
% Bars of 3/2 opening with a half of each voice, stems up and down in one
% column, then a whole note of one voice over or under the other voice's
% whole rest: the stemless note goes on in the voice it moves least in.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \time 3/2
    << { c'2 aes1 } \\ { c,2 r1 } >> |
    << { e2 r1 } \\ { c,2 e,1 } >> |
    << { d2 f2 e2 } \\ { g,2 b,2 c2 } >> \bar "|."
  }
  \layout { }
}
