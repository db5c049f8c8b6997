\version "2.24.0"
% A two-page minuet for harpsichord in 3/4 in F major, in chords under a
% melody on one staff, A3 to F5, whose repeat runs from the last system of
% its first page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key f \major
  <f' a' c''>4 a'8 bes'8 c''4 | <e' g' bes'>4 g'8 a'8 bes'4 | <f' a'>4 c''4 f''4 | <e' g' c''>2. | \break
  <d' f' a'>4 f'8 g'8 a'4 | <c' e' g'>4 e'8 f'8 g'4 | <bes d' f'>4 d'4 g'4 | <c' f' a'>2. | \break
  \repeat volta 2 {
    <a' c'' f''>4 e''8 d''8 c''4 | <g' bes' d''>4 c''8 bes'8 a'4 | <e' g' c''>4 bes'4 g'4 | <f' a'>2 <e' g'>4 | \pageBreak
    <d' f' bes'>4 a'8 g'8 f'4 | <c' e' g'>4 f'8 e'8 d'4 | <c' e'>4 g'4 bes'4 | <c' f' a'>2. | \break
  }
  <d' f' d''>4 c''8 bes'8 a'4 | <c' e' g'>4 a'8 bes'8 c''4 | <bes d' f'>4 bes'4 d''4 | <c' e' c''>2. | \break
  <a c' f'>4 a'4 c''4 | <bes d' g'>4 bes'4 d''4 | <c' f' a'>4 <c' e' g'>4 <c' e' bes'>4 | <a c' f'>2. |
  \bar "|."
}
\layout { }
}
