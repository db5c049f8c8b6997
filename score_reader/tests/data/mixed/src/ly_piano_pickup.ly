\version "2.24.0"
% A piano piece opening with a pickup on both staves.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new PianoStaff <<
    \new Staff { \time 4/4 \partial 4 g'4 | c''2 e''4 d''4 | c''1 \bar "|." }
    \new Staff { \clef bass \time 4/4 \partial 4 g,4 | c2 e4 g4 | c1 }
  >>
  \layout { }
}
