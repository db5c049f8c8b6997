\version "2.24.0"
% A grace note of the lower staff opening a bar after a line break, which
% LilyPond sets after the last bar line of the line before, its slur run on
% into the next line, where the bar opens with the pitch the line before
% ended on.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new PianoStaff <<
    \new Staff {
      \key a \major \time 4/4
      e''2 d''4 cis''4 | \break
      b'1 |
      a'2 cis''2 \bar "|."
    }
    \new Staff {
      \clef bass \key a \major \time 4/4
      << { b4 gis4 e4 gis4 } \\ { fis,1 } >> |
      \acciaccatura a8 gis2. <dis fis>4 |
      b4 b4 cis'2 \bar "|."
    }
  >>
  \layout { }
}
