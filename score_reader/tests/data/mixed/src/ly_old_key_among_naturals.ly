\version "2.24.0"
% Four flats changed to two sharps at a line's start where the upper staff
% opens with a grace note: LilyPond sets the lower staff's old flats and the
% naturals that cancel them among each other, the new sharps after them.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new PianoStaff <<
    \new Staff {
      \key as \major \time 3/4
      es''4 des''4 c''4 | \break
      \key d \major \acciaccatura a'8 g'4 fis'4 e'4 |
      d'2. \bar "|."
    }
    \new Staff {
      \clef bass \key as \major \time 3/4
      as,2. |
      \key d \major des4 fis4 cis4 |
      d2. \bar "|."
    }
  >>
  \layout { }
}
