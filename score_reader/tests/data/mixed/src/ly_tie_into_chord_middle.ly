\version "2.24.0"
% A chord of three notes tied over a line break into a chord whose lowest
% note has a sharp: LilyPond shortens the middle tie to a small curve before
% the sharp.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef bass \time 3/4
    e4 b,4 <gis, b, d>4~ | \break
    <gis, b, d>16 a,16 d8 a,4 <f, a,>8 a,8 |
    c2. \bar "|."
  }
  \layout { }
}
