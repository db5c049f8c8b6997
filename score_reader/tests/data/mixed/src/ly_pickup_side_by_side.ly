\version "2.24.0"
% A pickup whose lower staves hold two voices' notes side by side a second
% apart that, read one after the other, would fill the whole meter: crossed
% halves, and a dotted quarter beside a quarter.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  <<
    \new Staff { \key e \major \numericTimeSignature \time 2/2 \partial 2 e''4 cis''4 | b'2 gis'2 | e'1 \bar "|." }
    \new Staff { \clef alto \key e \major \numericTimeSignature \time 2/2 \partial 2
      << { a4. gis8 } \\ { gis4 a4 } >> | b2 e'2 | cis'1 }
    \new Staff { \clef bass \key e \major \numericTimeSignature \time 2/2 \partial 2
      << { b,2 } \\ { cis2 } >> | e2 b,2 | a,1 }
  >>
  \layout { }
}
