\version "2.24.0"
\header { tagline = ##f }
\paper { #(set-paper-size "a6") }
\score {
  \relative c'' { \key d \major \time 2/4 d8 e fis g | a4 fis | e8 d cis b | a2 \bar "|." }
  \layout { }
}
