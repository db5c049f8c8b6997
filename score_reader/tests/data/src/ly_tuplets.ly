\version "2.24.0"
% Tuplet numbers over beams and brackets, above and below the notes.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\new Staff {
  \numericTimeSignature \time 2/4
  \tuplet 3/2 { c''8 d'' e'' } \tuplet 3/2 { e'8 f' g' } |
  \tuplet 3/2 { g'4 a' b' } |
  \tuplet 3/2 { a''4 g'' f'' } |
  \tuplet 5/4 { c''16 d'' e'' f'' g'' } \tuplet 6/4 { a'16 b' c'' d'' e'' f'' } |
  \break
  \mark \markup \box "A"
  \tuplet 3/2 { c''8 d'' e'' } r4 |
  \tuplet 3/2 { r8 d''8 e'' } r4 |
  \tuplet 3/2 4 { c'8 e' g' c'' e'' g'' } |
  c''2 \bar "|."
}
