\version "2.24.0"
% A two-page song for electric piano in 4/4 in F major, chords in the right
% hand with the melody on top, A3 to D5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  <a c' f'>2 <c' f' a'>4 g'4 | <bes d' f'>2 <d' f' bes'>4 a'4 | <c' e' g'>4 f'4 e'4 <c' e' c''>4 | <c' f' a'>1 | \break
  <bes d' g'>2 <d' g' bes'>4 a'4 | <c' e' g'>2 e'4 g'4 | <a d' f'>4 a'4 <a d' d''>4 c''4 | <bes e' g'>2. c''4 | \break
  <c' f' a'>2 <f' a' c''>4 bes'4 | <d' g' bes'>2 <f' bes' d''>2 | <c' f' c''>4 a'4 <c' e' bes'>4 g'4 | <c' e' g'>1 | \pageBreak
  <d' f' a'>2 <f' a' d''>4 c''4 | <bes d' g'>2 <d' g' bes'>4 a'4 | <a c' f'>4 g'4 a'4 bes'4 | <c' e' c''>1 | \break
  <d' f' d''>2 <d' f' c''>4 bes'4 | <c' e' a'>2 <c' e' g'>2 | <bes d' f'>4 g'4 a'4 <bes d' bes'>4 | <c' e' a'>2 <c' e' g'>2 | \break
  <a c' f'>2 <c' f' a'>4 c''4 | <bes d' f' d''>2 <bes d' g' bes'>2 | <c' f' a'>4 g'4 <bes c' e' g'>2 | <a c' f'>1 |
  \bar "|."
}
\layout { }
}
