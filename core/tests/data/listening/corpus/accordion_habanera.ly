\version "2.24.0"
% A two-page habanera for accordion in 2/4 in D minor, a melody over
% chords, G3 to B-flat 5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key d \minor
  <a d' f'>4 a'8 d''8 | <a cis' e'>4 e''8 cis''8 | <a d' f'>4 d''8 f''8 | <a cis' g'>4 e''4 | \break
  <bes d' g'>4 d''8 g''8 | <a d' f'>4 f''8 d''8 | <g bes e'>4 cis''8 e''8 | <a d' f'>4 d''4 | \break
  <c' f' a'>4 c''8 f''8 | <bes e' g'>4 e''8 c''8 | <a d' f'>4 a'8 d''8 | <a cis' e'>4 a'4 | \pageBreak
  <bes d' f'>4 bes'8 d''8 | <c' e' g'>4 c''8 e''8 | <a c' f'>4 f''8 a''8 | <c' e' g'>4 g''4 | \break
  <bes d' g'>4 g''8 f''8 | <a d' f'>4 e''8 d''8 | <a cis' e'>4 cis''8 e''8 | <a d' f'>4 a''4 | \break
  <bes d' g'>4 bes''8 a''8 | <a d' f'>4 g''8 f''8 | <a cis' e' g'>4 e''8 cis''8 | <a d' f' d''>2 |
  \bar "|."
}
\layout { }
}
