\version "2.24.0"
% Accuracy piece "march", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \clef treble
  \defaultTimeSignature \time 2/2
  \key es \major
  \set Score.repeatCommands = #'(start-repeat) <f' as' c''>2 bes'4 r8 c''8 |
  <d' f' as'>2 g'2 |
  as'2 c''2 |
  <g' bes' d''>2 c''2 | \break
  \set Score.repeatCommands = #'(end-repeat start-repeat) <d' f' as'>2 c''4. f''8 |
  es''1 |
  \set Score.repeatCommands = #'((volta "1.")) f''4 a''8 g''8 g''2 |
  \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) as''1 | \break
  \set Score.repeatCommands = #'((volta #f)) <d'' f'' as''>2 <c'' es'' g''>2 |
  f''2 r4 c''4 |
  as'2 ges'2 |
  as'4 bes'4 es''4 as''4 | \break
  <c'' es'' g''>1 |
  <as' c'' es''>2 <es' g' bes'>2 |
  d''4 es''4 bes'4 g'4 |
  bes'2 c''4 es''8 c''8 | \break
  bes'4. c''8 c''4. bes'8 |
  <as' c'' es''>1 |
  g''4 d''8 es''8 <bes' d'' f''>2 |
  as''4. es''8 bes'4 as'4 |
  \bar "|."
}
\layout { }
\midi { }
}
