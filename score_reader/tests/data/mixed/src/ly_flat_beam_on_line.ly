\version "2.24.0"
% Flat beams of stems down inside the staff, their edges on either side of
% its fourth line and a second beam's between its third and fourth.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 ragged-right = ##f }
\score {
  \new Staff {
    \key e \major
    \numericTimeSignature \time 3/8
    gis''8. a''16 gis''16 a''16 |
    gis''8. a''16 gis''16 a''16 \bar "|."
  }
  \layout { }
}
