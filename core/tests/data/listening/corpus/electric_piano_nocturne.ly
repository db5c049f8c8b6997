\version "2.24.0"
% A two-page nocturne for electric piano in 4/4 in F major, in chords
% under a melody on one staff, G3 to D5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  <a c' f'>2 <c' f' a'>4 g'4 | <bes d' f'>2 <d' f' bes'>4 a'4 | <g c' e'>4 g'4 c''4 bes'4 | <a c' f' a'>1 | \break
  <f' a' d''>2 c''4 a'4 | <g bes d' g'>2 bes'4 d''4 | <c' e' g' c''>4 bes'4 a'4 g'4 | <a c' f'>1 | \break
  <d' f' bes'>2 a'4 g'4 | <c' f' a'>2 g'4 f'4 | <bes e' g'>4 a'4 bes'4 c''4 | <c' e' g'>1 | \pageBreak
  <a c' f'>2 a'4 c''4 | <bes d' f' d''>2 c''4 bes'4 | <a c' e' a'>4 g'4 f'4 e'4 | <g bes d' f'>1 | \break
  <g c' e'>2 g'4 c''4 | <a d' f'>2 a'4 d''4 | <bes d' g'>4 c''4 bes'4 g'4 | <a c' f' c''>1 | \break
  <bes d' f'>2 d''4 bes'4 | <a c' f'>2 c''4 a'4 | <g c' e' g'>4 bes'4 a'4 g'4 | <a c' f'>1 |
  \bar "|."
}
\layout { }
}
