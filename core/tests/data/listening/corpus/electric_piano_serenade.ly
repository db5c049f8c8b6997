\version "2.24.0"
% A two-page serenade for electric piano in 4/4 in F major, in chords
% under a melody on one staff, G3 to F5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  <a c' f'>2 a'4 c''4 | <bes d' g'>2 a'4 g'4 | <a c' f'>2 g'4 f'4 | <bes c' e'>1 | \break
  <a c' f' a'>2 c''4 f''4 | <bes d' g' e''>2 d''4 c''4 | <bes d' f' bes'>2 a'4 g'4 | <a c' f'>1 | \break
  <a d' f' d''>2 c''4 a'4 | <g c' e' c''>2 bes'4 g'4 | <bes d' f' bes'>2 a'4 g'4 | <g c' e' g'>1 | \pageBreak
  <a c' f' c''>2 d''4 c''4 | <bes d' f' bes'>2 a'4 g'4 | <a c' e' a'>2 g'4 f'4 | <bes d' g'>1 | \break
  <a d' f' f''>2 e''4 d''4 | <g c' e' c''>2 bes'4 a'4 | <bes d' f' bes'>2 a'4 g'4 | <g c' e'>2 g'2 | \break
  <a c' f' a'>2 bes'4 c''4 | <bes d' f' d''>2 c''4 bes'4 | <bes c' e' g'>2 e'4 g'4 | <a c' f'>1 |
  \bar "|."
}
\layout { }
\midi { }
}
