\version "2.24.0"
% A duplet of the upper voice opening on a rest, over the lower voice's
% quarter rest in the same column and its eighth rest under the duplet's
% note.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 ragged-right = ##f }
\score {
  \new Staff {
    \key d \major \numericTimeSignature \time 9/8
    cis''8 b'8 d''8 b'8 a'8 a'8 d''4. |
    << { e''2. \tuplet 2/3 { r8 g''8 } } \\ { e'4 r2 r4 r8 } >> |
    fis''4. e''4. d''4. \bar "|."
  }
  \layout { }
}
