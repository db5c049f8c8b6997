\version "2.24.0"
% Bars of 3/2 opening with two voices' whole notes in one column, then the
% upper voice's quarters over the lower voice's half: the voices move alike
% whichever whole each takes, so the upper whole is the upper voice's.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \numericTimeSignature \time 3/2
    << { f1 c4 d4 } \\ { d1 aes,2 } >> | << { e1 g,4 b,4 } \\ { c1 f,2 } >> |
    << { a1 e4 g4 } \\ { f1 c2 } >> \bar "|."
  }
  \layout { }
}
