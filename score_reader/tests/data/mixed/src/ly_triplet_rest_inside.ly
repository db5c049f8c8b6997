\version "2.24.0"
% Eighth triplets with a rest inside, the first bracketed under its notes
% with stems down, the second beamed: on a line each, stretched over the
% page, and four bars to a line.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\score {
  \new Staff {
    \key d \major
    \numericTimeSignature \time 4/4
    b'4 e''4 \tuplet 3/2 { e''8 r8 <g' b' d''>8 } \tuplet 3/2 { cis''8 cis''8 e''8 } | \break
    \tuplet 3/2 { d''8 r8 b'8 } a'4 \tuplet 3/2 { a'8 r8 fis'8 } d'4 | \break
    b'4 e''4 \tuplet 3/2 { e''8 r8 <g' b' d''>8 } \tuplet 3/2 { cis''8 cis''8 e''8 } | \tuplet 3/2 { d''8 r8 b'8 } a'4 \tuplet 3/2 { a'8 r8 fis'8 } d'4 |
    b'4 e''4 \tuplet 3/2 { e''8 r8 <g' b' d''>8 } \tuplet 3/2 { cis''8 cis''8 e''8 } | \tuplet 3/2 { d''8 r8 b'8 } a'4 \tuplet 3/2 { a'8 r8 fis'8 } d'4 \bar "|."
  }
  \layout { }
}
