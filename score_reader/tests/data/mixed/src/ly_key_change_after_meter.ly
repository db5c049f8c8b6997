\version "2.24.0"
% A key and a meter changed at a line's start where the upper staff's bar
% opens with a grace note: LilyPond sets the lower staff's old signature and
% the new meter first, the naturals that cancel the old key and the new
% key's sharps a gap after the meter, and the meter again.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new PianoStaff <<
    \new Staff {
      \key f \major \time 3/4
      c''4 a'4 f'4 | \break
      \time 2/4 \key e \major \grace gis'8 fis'8 r8 gis'8 <dis' fis' a'>8 |
      e'2 \bar "|."
    }
    \new Staff {
      \clef bass \key f \major \time 3/4
      f2. |
      \time 2/4 \key e \major << { e4 cis4 } \\ { b,4 b,4 } >> |
      e2 \bar "|."
    }
  >>
  \layout { }
}
