\version "2.24.0"
% A two-page ocarina dance in 7/8 (three, two and two eighths) in
% B-flat minor, F4 to D-flat6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,2,2 7/8 \key bes \minor
  bes'8 des'' f'' es''4 des''4 | c''8 des'' es'' f''4 ges''4 | f''4. es''8 des'' c''4 | bes'4. f'4 bes'4 | \break
  des''8 f'' bes'' as''4 ges''4 | f''8 ges'' as'' bes''4 c'''4 | des'''4. c'''8 bes'' as''4 | bes''4. f''4 des''4 | \break
  es''8 f'' ges'' f''4 es''4 | des''8 c'' bes' a'4 c''4 | f''8 es'' des'' c''4 a'4 | bes'4. f'4 bes'4 | \pageBreak
  ges''8 f'' es'' des''4 c''4 | des''8 es'' f'' ges''4 as''4 | bes''4. as''8 ges'' f''4 | es''4. c''4 a'4 | \break
  bes'8 c'' des'' es''4 f''4 | ges''8 f'' es'' des''4 c''4 | des''8 bes' f' bes'4 des''4 | c''4. a'4 f'4 | \break
  bes'8 des'' f'' bes''4 as''4 | ges''8 f'' es'' f''4 a'4 | bes'8 c'' des'' c''4 a'4 | bes'4. bes''4 bes'4 |
  \bar "|."
}
\layout { }
}
