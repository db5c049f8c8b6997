\version "2.24.0"
% Two voices on one pitch side by side, both dotted: a dotted eighth or a
% double-dotted quarter of the upper voice beside a dotted half of the lower,
% on a line and in a space, and a second apart.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new Staff {
    \key d \major
    \numericTimeSignature \time 4/4
    << { g'8. a'16 b'8 a'8 g'8. fis'16 e'8 g'8 } \\ { g'2. fis'4 } >> |
    << { a'8. g'16 b'8 a'8 g'8. fis'16 e'8 g'8 } \\ { a'2. fis'4 } >> |
    << { e'4.. fis'16 e'2 } \\ { e'2. e'4 } >> |
    << { aes'4.. bes'16 g'8 aes'8 r8. g'16 } \\ { g'2. r4 } >> \bar "|."
  }
  \layout { }
}
