\version "2.24.0"
% A pickup, a bar cut in two by the end of a repeat, and a bar cut in two by
% a line break, under 3/4.
\header { tagline = ##f }
\paper { #(set-paper-size "a5") indent = 0 }
\relative c'' {
  \clef treble \key c \major \time 3/4
  \partial 4 g4 |
  c2 e4 | d2 b4 |
  \repeat volta 2 { c2 e4 | g2 e4 | d2 }
  g,4 | c2 e4 | d2 \bar "" \break
  b4 | c2 e4 | c2. \bar "|."
}
