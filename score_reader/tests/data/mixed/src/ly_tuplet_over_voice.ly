\version "2.24.0"
% Quarter-note triplets of the upper voice over a lower voice whose notes
% stand apart from the triplet's, one with a rest under the triplet's start.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4
    << { e''2 \tuplet 3/2 { a''4 f''4 g''4 } } \\ { g'4 f'4 r4 g'4 } >> |
    << { \tuplet 3/2 { c''4 d''4 e''4 } f''4 e''4 } \\ { e'4 g'2 r4 } >> |
    c''1 \bar "|."
  }
  \layout { }
}
