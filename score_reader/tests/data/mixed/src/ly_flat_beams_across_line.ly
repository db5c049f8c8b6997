\version "2.24.0"
% Flat beams of stems down across the staff's bottom line, the rows of the
% second beam's edges on either side of that line.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \key d \major
    \numericTimeSignature \time 6/8
    cis''16 cis''16 c''16 e''16 d''16 cis''16 cis''16 b'16 d''16 e''16 d''16 cis''16 |
    d''4 e''8 cis''16 cis''16 c''16 e''16 d''16 cis''16 \bar "|."
  }
  \layout { }
}
