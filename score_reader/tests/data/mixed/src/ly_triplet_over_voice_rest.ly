\version "2.24.0"
% Quarter-note triplets of the upper voice over the lower voice's quarter
% and rest, the rest standing between the triplet's notes.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4
    << { a'2 \tuplet 3/2 { c''4 d''4 a'4 } } \\ { f'2 f'4 r4 } >> \bar "|."
  }
  \layout { }
}
