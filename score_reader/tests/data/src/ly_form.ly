\version "2.24.0"
% Form marks of one staff: a repeat with first and second endings, and a
% passage an octave lower marked 8vb.
\header { title = "Endings" tagline = ##f }
\paper { #(set-paper-size "a5") indent = 0 }
\score {
  \new Staff \relative c'' {
    \time 4/4
    c4 d e f |
    \repeat volta 2 { g4 a b c | }
    \alternative { { d4 c b a | } { g2 g | } }
    \ottava #-1 c,4 d e f | g1 \ottava #0 |
    c,1 \bar "|."
  }
}
