\version "2.24.0"
\header { tagline = ##f }
\paper { #(set-paper-size "a6") }
\score {
  \relative c' { c4 d e f | g1 \pageBreak | e4 d c2 \pageBreak | c1 \bar "|." }
  \layout { }
}
