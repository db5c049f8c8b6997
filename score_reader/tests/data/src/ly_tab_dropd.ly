\version "2.24.0"
\header { title = "Drop D" tagline = ##f }
\paper { #(set-paper-size "a5") }
% The sixth string tuned down to D, said by a text over the music.
music = { \time 4/4 d,4^\markup { \circle 6 "= D" } a, d a | <d, a, d>1 \bar "|." }
\score {
  << \new Staff { \clef "treble_8" \music }
     \new TabStaff \with { stringTunings = \stringTuning <d, a, d g b e'> } { \music } >>
}
