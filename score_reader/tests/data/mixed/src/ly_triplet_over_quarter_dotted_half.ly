\version "2.24.0"
% A quarter-note triplet of the upper voice over the lower voice's quarter
% and dotted half, the dotted half standing apart between the triplet's
% columns, under its bracket.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new Staff {
    \key g \major
    \numericTimeSignature \time 4/4
    << { \tuplet 3/2 { fis'4 fis'4 r4 } g'2 } \\ { c'4 b2. } >> |
    a'16 fis'16 a'8 d''8 r8 \tuplet 3/2 { a'8 b'8 d''8 } g''4 | \break
    << { \tuplet 3/2 { e''4 d''4 c''4 } g'2 } \\ { e'4 g'2. } >> |
    << { \tuplet 3/2 { c''4 b'4 a'4 } g'2 } \\ { a4 b2. } >> \bar "|."
  }
  \layout { }
}
