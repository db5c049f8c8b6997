\version "2.24.0"
% A two-page rigaudon for harpsichord in 4/4 in G minor, in chords under
% a melody on one staff, F-sharp 3 to G5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \minor
  <g bes d'>4 d''4 <bes d' g'>4 bes'4 | <a c' fis'>4 a'8 bes'8 c''4 a'4 | <bes d' g'>4 g''4 <c' es' g'>4 f''8 es''8 | <a d' fis'>2 <fis a d'>2 | \break
  <g bes d'>4 bes'8 c''8 d''4 bes'4 | <a c' es'>4 c''4 <bes d' f'>4 d''4 | <c' es' g'>4 es''8 d''8 c''4 a'4 | <bes d' f'>2 <bes d' f'>2 | \break
  <bes es' g'>4 es''4 <c' f' a'>4 f''4 | <bes d' f'>4 d''8 c''8 bes'4 a'4 | <g bes es'>4 g'4 <a c' fis'>4 c''4 | <bes d' g'>2 <a d' fis'>2 | \pageBreak
  <g bes d'>4 g''4 <a c' es'>4 fis''4 | <bes d' g'>4 d''8 es''8 f''4 d''4 | <c' es' a'>4 c''4 <bes d' g'>4 bes'4 | <a c' f'>2 <a c' f'>2 | \break
  <bes d' f'>4 f''8 es''8 d''4 bes'4 | <c' es' g'>4 es''4 <d' f' a'>4 f''4 | <bes d' g'>4 g''8 f''8 es''4 c''4 | <a d' fis'>2 <a c' d'>2 | \break
  <g bes d'>4 bes'4 <a c' es'>4 c''4 | <bes d' g'>4 d''8 c''8 bes'4 a'4 | <c' es' g'>4 es''4 <a d' fis'>4 d''4 | <g bes d' g'>1 |
  \bar "|."
}
\layout { }
}
