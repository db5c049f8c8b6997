\version "2.24.0"
% A two-page waltz for accordion in 3/4 in G major, a melody over
% chords, G3 to A5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key g \major
  <g b d'>4 d''4 b'4 | <a c' fis'>4 c''4 a'4 | <g b d'>4 g'8 a'8 b'4 | <a c' fis'>4 d''2 | \break
  <b d' g'>4 e''4 d''4 | <c' e' g'>4 c''8 b'8 a'4 | <a c' fis'>4 fis'4 a'4 | <b d' g'>2. | \break
  <c' e' g'>4 g''4 e''4 | <b d' g'>4 d''8 c''8 b'4 | <a c' e'>4 c''4 e''4 | <a d' fis'>4 d''2 | \pageBreak
  <b d' g'>4 b'8 c''8 d''4 | <c' e' g'>4 e''4 g''4 | <b d' fis'>4 fis''4 e''8 d''8 | <b e' g'>4 e''2 | \break
  <c' e' a'>4 a''4 g''4 | <b d' g'>4 g''8 fis''8 e''4 | <a c' fis'>4 d''4 c''4 | <b d' g'>4 b'2 | \break
  <c' e' g'>4 e''8 d''8 c''4 | <b d' g'>4 d''4 g''4 | <a c' fis'>4 a'4 c''4 | <g b d' g'>2. |
  \bar "|."
}
\layout { }
}
