\version "2.24.0"
% Bars of 9/8: the lower voice's whole note with an eighth rest after it at
% the bar's end, the upper voice's two eighth rests between its notes.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \key a \major \time 9/8
    << { a''8 gis''16 d''16 fis''8 r8 r8 e''8 e''4. } \\ { gis1 r8 } >> |
    << { cis''8 b'8 a'8 r8 r8 b'8 cis''4. } \\ { e1 r8 } >> \bar "|."
  }
  \layout { }
}
