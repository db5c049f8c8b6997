\version "2.24.0"
\header { title = "Guitar Tab" tagline = ##f }
\paper { #(set-paper-size "a5") }
music = \relative c' { \time 4/4 e8 g b e b g e4 | a,8 c e a e c a4 | d8 fis a d c b a g | e1 \bar "|." }
\score { << \new Staff { \clef "treble_8" \music } \new TabStaff { \music } >> }
