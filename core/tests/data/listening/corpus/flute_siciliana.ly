\version "2.24.0"
% A two-page siciliana for flute in 6/8 in F major, E4 to F6, in dotted
% rhythms; near the end of its first page the line leaps from C5 to E6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 6/8 \key f \major
  c''8. d''16 c''8 a'4 f'8 | bes'8. c''16 bes'8 g'4 e'8 | f'8. g'16 a'8 bes'8 c''8 d''8 | c''4. a'4. | \break
  f''8. e''16 d''8 c''4 a'8 | bes'8. a'16 g'8 f'4 d''8 | c''8. bes'16 a'8 g'8 a'8 e'8 | f'4. c''4. | \break
  a'8. bes'16 c''8 f''4 a''8 | g''8. f''16 e''8 d''4 c''8 | bes'8. a'16 g'8 c''4 e'''8 | f'''8 e'''8 d'''8 c'''4. | \pageBreak
  a''8. g''16 f''8 c''4 a'8 | d''8. c''16 bes'8 g'4 bes'8 | a'8. g'16 f'8 a'8 c''8 f''8 | e''4. c''4. | \break
  d''8. e''16 f''8 bes'4 d''8 | c''8. d''16 e''8 g'4 c''8 | a'8. bes'16 c''8 d''8 e''8 f''8 | g''4. e''4. | \break
  f''8. g''16 a''8 f''4 c''8 | d''8. c''16 bes'8 g'4 e'8 | f'8. a'16 c''8 bes'8 g'8 e'8 | f'2. |
  \bar "|."
}
\layout { }
}
