\version "2.24.0"
% A three-page marimba rondo in 5/8 (three and two eighths) in A-flat
% major, quick, in eighths that turn on a quarter at each bar's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,2 5/8 \key as \major
  as'8 c'' es'' as''4 | g''8 f'' es'' des''4 | c''8 es'' as'' c'''4 | bes''8 as'' g'' as''4 | f''4. es''4 | \break
  des''8 f'' as'' des'''4 | c'''8 bes'' as'' g''4 | f''8 as'' des''' f'''4 | es'''8 des''' c''' bes''4 | as''4. g''4 | \break
  as''8 g'' f'' es'' des'' | c''8 des'' es'' f''4 | g''8 bes'' es''' des'''4 | c'''8 bes'' as'' g''4 | as''4. es''4 | \pageBreak
  es''8 g'' bes'' es'''4 | d'''8 c''' bes'' as''4 | g''8 bes'' es''' g'''4 | f'''8 es''' d''' es'''4 | bes''4. g''4 | \break
  c'''8 bes'' as'' g'' f'' | es''8 f'' g'' as''4 | bes''8 c''' des''' es'''4 | des'''8 c''' bes'' as''4 | g''4. es''4 | \break
  f''8 as'' c''' f'''4 | es'''8 des''' c''' bes''4 | as''8 c''' es''' as'''4 | g'''8 f''' es''' des'''4 | c'''4. bes''4 | \pageBreak
  as''8 c''' es''' as'''4 | g'''8 f''' es''' des'''4 | c'''8 bes'' as'' g''4 | f''8 es'' des'' c''4 | bes'4. es''4 | \break
  as'8 c'' es'' as''4 | g''8 f'' es'' des''4 | c''8 es'' as'' c'''4 | bes''8 as'' g'' f''4 | es''4. g''4 | \break
  as''8 g'' f'' es'' des'' | c''8 bes' as' g'4 | f'8 as' c'' f''4 | es''8 des'' c'' bes'4 | as'4. as''4 |
  \bar "|."
}
\layout { }
}
