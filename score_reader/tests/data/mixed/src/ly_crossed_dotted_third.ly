\version "2.24.0"
% Crossed voices a third apart on lines, both dotted: LilyPond sets one dot
% in the space between the heads and the other in the space past them.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 3/8
    << { e'8 fis'8 e'16. e'32 } \\ { g'4 g'16. e'32 } >> |
    << { e''8 d''8 c''16. d''32 } \\ { g''4 e''16. g''32 } >> |
    c''4. \bar "|."
  }
  \layout { }
}
