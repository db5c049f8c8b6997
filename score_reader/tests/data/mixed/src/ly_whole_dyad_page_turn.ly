\version "2.24.0"
% Whole notes in one column, one head over the other, ending a page whose
% next page opens with two voices that lead on from them: a note of each
% voice, told by the next page's first bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4
    << { e''2 f''2 } \\ { c'2 d'2 } >> | \noBreak e'2 g'2 | \noBreak << { g''1 } \\ { b1 } >> | \pageBreak
    << { a''2 g''2 } \\ { c'2 d'2 } >> | e'2 g'2 \bar "|."
  }
  \layout { }
}
