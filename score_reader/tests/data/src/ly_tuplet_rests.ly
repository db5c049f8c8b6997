\version "2.24.0"
% Tuplets whose last notes are rests: the group's rests are written back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\new Staff {
  \key g \major \time 4/4
  << { b'8. b'16 \tuplet 3/2 { fis'8 r8 r8 } r2 } \\ { e'4 d'4 d'4 e'4 } >> |
  \tuplet 3/2 { a'4 r4 r4 } g'2 |
  c''4 \tuplet 3/2 { d''8 r8 r8 } r2 |
  g'1 \bar "|."
}
