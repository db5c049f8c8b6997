\version "2.24.0"
% Dotted notes opening a first and a second ending, their dots right under
% the endings' labels "1." and "2.".
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \key e \major \numericTimeSignature \time 4/4
    \repeat volta 2 { e''4 dis''4 b'2 | }
    \alternative { { gis''8. e''16 gis''8 a'' gis''2 | } { fis''4. cis''8 fis''2 | } }
    a''8. gis''16 dis''8 gis'' a'' gis''4. \bar "|."
  }
  \layout { }
}
