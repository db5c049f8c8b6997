\version "2.24.0"
% A two-page romance for piano in 4/4 in F major, a melody over chords in
% the right hand, A3 to F5; some chords struck again.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  <f' a' c''>4 c''8 d'' <f' a' c''>4 a'4 | <e' g' bes'>4 bes'8 c'' <e' g' d''>2 | <f' a' c''>4 f''8 e'' <f' bes' d''>4 c''4 | <e' g' c''>1 | \break
  <d' f' a'>4 a'8 bes' <f' a' c''>4 a'4 | <d' g' bes'>4 d''8 c'' <d' g' bes'>4 a'4 | <c' f' a'>4 g'8 f' <c' e' g'>4 c''4 | <c' e' bes'>2 <c' e' g'>2 | \break
  <f' a' c''>4 f''4 <f' a' e''>4 d''4 | <f' bes' d''>4 c''8 bes' <e' a' c''>4 a'4 | <d' g' bes'>4 a'8 g' <c' e' g'>4 f'4 | <c' e' g'>2 <c' e' g'>2 | \pageBreak
  <a c' f'>4 a'8 g' <bes d' f'>4 bes'4 | <c' es' a'>4 c''8 bes' <c' es' a'>2 | <bes d' g'>4 d''8 c'' <bes d' bes'>4 g'4 | <c' f' a'>1 | \break
  <f' a' d''>4 d''8 e'' <f' a' f''>4 d''4 | <e' g' c''>4 e''8 d'' <e' g' c''>4 bes'4 | <d' f' a'>4 c''8 bes' <d' f' a'>4 g'4 | <c' e' g'>2 <c' e' bes'>2 | \break
  <f' a' c''>4 f''8 e'' <f' bes' d''>4 c''4 | <f' a' c''>4 a'8 bes' <f' bes' d''>4 bes'4 | <c' f' a'>4 <c' e' g'>4 <c' f' a'>4 <c' e' bes'>4 | <c' f' a'>1 |
  \bar "|."
}
\layout { }
}
