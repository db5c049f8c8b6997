\version "2.24.0"
% A two-page pastorale for English horn in 6/8 in F major, written at
% concert pitch, C4 to F5; its first page closes on F4 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 6/8 \key f \major
  c'8 f'8 a'8 g'4 f'8 | e'4 g'8 c''4. | a'8 bes'8 c''8 d''4 c''8 | bes'4 a'8 g'4. | \break
  f'8 a'8 c''8 bes'4 a'8 | g'4 e'8 c'4. | d'8 e'8 f'8 g'4 a'8 | c''4. bes'4. | \break
  a'4 g'8 f'4 e'8 | d'4 f'8 bes'4 a'8 | g'8 a'8 bes'8 e'4 g'8 | f'2. | \pageBreak
  a'4 c''8 f''4 e''8 | d''4 c''8 bes'4 a'8 | g'4 bes'8 d''4 c''8 | a'4. f'4. | \break
  bes'4 a'8 g'4 f'8 | e'4 f'8 g'4. | c''4 bes'8 a'4 g'8 | f'4 d'8 c'4. | \break
  f'8 g'8 a'8 bes'4 d''8 | c''4 a'8 f'4 a'8 | g'4 e'8 c'4 e'8 | f'2. |
  \bar "|."
}
\layout { }
}
