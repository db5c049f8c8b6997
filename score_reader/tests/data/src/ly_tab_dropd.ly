\version "2.24.0"
\header { title = "Drop D" tagline = ##f }
\paper { #(set-paper-size "a5") ragged-bottom = ##t ragged-last-bottom = ##t }
% The sixth string tuned down to D, said by a text over the music on the
% first page only; the second page is read in the tuning the first left.
music = { \time 4/4 d,4^\markup { \circle 6 "= D" } a, d a | <d, a, d>1 \pageBreak
          e,4 d, a, d | <d, a, d a>1 \bar "|." }
\score {
  << \new Staff { \clef "treble_8" \music }
     \new TabStaff \with { stringTunings = \stringTuning <d, a, d g b e'> } { \music } >>
}
