\version "2.24.0"
% The violin study with its triplet printed bare: no bracket, no number.
\header { title = "Violin Study" tagline = ##f }
\paper { #(set-paper-size "a5") }
\relative c'' { \clef treble \key d \major \time 3/4
  d4-1\mf e-2 fis-3 | g2-4 fis8-3 e-2 | d4-1 a-3 b-1 | cis2.-2 \bar "||"
  \once \omit TupletBracket \once \omit TupletNumber \tuplet 3/2 { d4 e fis } g4 | b2\trill a4 | d,2.\pp\> | d2. \! \bar "|." }
