\version "2.24.0"
% Dashed bar lines inside bars (LilyPond's \bar "!"), over one staff and
% over the two staves of a piano: each bar holds the notes on both sides.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  <<
    \new Staff {
      \time 4/4 c''4 d''4 \bar "!" e''4 f''4 | g''2 \bar "!" a''4 g''4 | \break
      \time 3/4 e''4 \bar "!" d''4 c''4 | d''2. \bar "|."
    }
    \new PianoStaff <<
      \new Staff { c'4 e'4 \bar "!" g'4 e'4 | c'1 | e'4 \bar "!" f'2 | e'2. }
      \new Staff { \clef bass c2 \bar "!" g,2 | c1 | c4 \bar "!" f,2 | c2. }
    >>
  >>
  \layout { }
}
