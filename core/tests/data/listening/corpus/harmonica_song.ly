\version "2.24.0"
% A two-page harmonica song in 4/4 in C minor, slow, in dotted figures
% and eighths.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key c \minor
  c'4 es'8. g'16 c''4 bes'8 as' | g'4. f'8 es'4 d' | es'8 f' g' as' bes'4 c'' | g'2. es'4 | \break
  f'4 as'8. c''16 f''4 es''8 d'' | es''4. d''8 c''4 b' | c''8 d'' es'' f'' g''4 es'' | d''2. g'4 | \break
  as'4 c''8. es''16 as''4 g''8 f'' | es''4 d''8 c'' b'4 g' | c''8 es'' d'' c'' b' as' g' f' | es'2. g'4 | \pageBreak
  c''4 g'8. es'16 c'4 es'8 g' | as'4. bes'8 c''4 as' | bes'8 c'' d'' es'' f''4 d'' | es''2. c''4 | \break
  bes'4 d''8. f''16 bes''4 as''8 g'' | f''4. es''8 d''4 bes' | es''8 f'' g'' as'' g''4 f'' | es''2. d''4 | \break
  c''4 es''8. g''16 c'''4 bes''8 as'' | g''4 f''8 es'' d''4 b' | c''8 d'' es'' d'' c'' b' as' b' | c''1 |
  \bar "|."
}
\layout { }
}
