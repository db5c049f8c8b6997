\version "2.24.0"
% Two voices sounding one pitch at once: a whole note beside the other
% voice's half note, one head of two dotted halves on two stems (the dot is
% both notes'), and a dotted quarter beside the other voice's quarter.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \numericTimeSignature \time 4/4
    << { d1 } \\ { d2 c2 } >> |
    << { bes,2. f4 } \\ { bes,2. d8 c8 } >> |
    << { aes,4. bes,8 c2 } \\ { aes,4 g,8 f,8 e,2 } >> \bar "|."
  }
  \layout { }
}
