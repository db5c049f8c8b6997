\version "2.24.0"
% Accuracy piece "waltz", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 3/4
  \key bes \major
  \set Score.repeatCommands = #'(start-repeat) c''16 d''16 bes'16 bes'16 d''16 es''16 g''8 <g' bes' d''>4 |
  <f' a' c''>2 f''8 a''8 |
  a''16 es''16 a''16 es''16 d''4 a'8 a'8 |
  <c' es' g'>2. | \break
  \set Score.repeatCommands = #'(end-repeat start-repeat) a'2 bes'8. g'16 |
  <bes d' f'>4 r2 |
  \set Score.repeatCommands = #'((volta "1.")) f'4 r2 |
  \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) g'8 r8 a'8. g'16 g'8 bes'8 | \break
  \set Score.repeatCommands = #'((volta #f)) f'8 ges'8 <d' f' a'>2~ |
  <d' f' a'>4 a'2~ |
  a'4 <c' es' g'>4 c''4~ |
  c''4 c''16 r16 c''16 bes'16 <d' f' a'>4 | \break
  <c' es' g'>4 c''16 es''16 f''8 a''8 g''8 |
  fis''4 a''8 a''8 es''4 |
  g''16 g''16 es''8 g''4 g''8 d''8 |
  f''8. es''16 d''16 r16 es''8 bes'8. a'16 | \break
  a'2 d''8 bes'8~ |
  bes'4 a'4 bes'4~ |
  bes'4 a'8 g'8 f'8 a'8 |
  c''16 c''16 b'16 es''16 c''2 |
  \bar "|."
}
\layout { }
\midi { }
}
