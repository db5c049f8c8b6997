\version "2.24.0"
% A pickup of two staves whose lower staff opens with a grace note.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new StaffGroup <<
    \new Staff { \key f \major \time 9/8 \partial 8*3/2 <f' a'>8. | g'4 g'8 a'4. g'4. | f'1 r8 \bar "|." }
    \new Staff { \clef bass \key f \major \time 9/8 \partial 8*3/2 \grace bes8 a8. | gis4. f4 bes8 a4. | f1 r8 }
  >>
  \layout { }
}
