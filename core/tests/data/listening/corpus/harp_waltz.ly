\version "2.24.0"
% A two-page waltz for harp in 3/4 in F major, in chords under a melody on
% one staff, A2 to F5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key f \major
  <f a c'>4 a'4 c''4 | <e g c'>4 g'4 bes'4 | <f a c'>4 a'8 bes'8 c''4 | <f a c' f'>2. | \break
  <d f bes>4 bes'4 d''4 | <c f a>4 a'4 c''4 | <c e g bes>4 g'8 a'8 bes'4 | <f a c' a'>2. | \break
  <bes, d f>4 d''4 f''4 | <c e g>4 e''4 c''4 | <f a c'>4 c''8 bes'8 a'4 | <c e g c'>2. | \pageBreak
  <f a c'>4 f''4 e''4 | <bes d' f'>4 d''4 bes'4 | <a c' f'>4 c''8 d''8 c''4 | <g bes c' e'>2. | \break
  <d f a>4 a'4 d''4 | <g bes d'>4 bes'4 g'4 | <c e g>4 e'8 f'8 g'4 | <a, c f a>2. | \break
  <bes, d f>4 bes'4 d''4 | <c f a>4 c''4 a'4 | <c e bes>4 g'8 e'8 c''4 | <f a c' f'>2. |
  \bar "|."
}
\layout { }
}
