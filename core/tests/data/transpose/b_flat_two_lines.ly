\version "2.24.0"
\header { tagline = ##f }
\paper { #(set-paper-size "a6") }
\score {
  \relative c'' { \key bes \major \time 3/4 bes4 c8 d es f | g4 f8 es d c | bes4 d8 c bes a | \break
    g4 a8 bes c d | es4 d8 c bes a | bes2. \bar "|." }
  \layout { }
}
