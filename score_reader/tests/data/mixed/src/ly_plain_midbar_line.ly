\version "2.24.0"
% Plain bar lines inside bars (LilyPond's \bar "|" where no bar ends): the
% bar holds the notes on both sides of the line.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \time 4/4 c''4 d''4 e''4 f''4 | g''2 \bar "|" a''4 g''4 | f''4 e''4 d''4 c''4 | \break
    \time 6/4 c''4 d''4 e''4 f''4 g''4 a''4 | g''2. \bar "|" e''2. \bar "|."
  }
  \layout { }
}
