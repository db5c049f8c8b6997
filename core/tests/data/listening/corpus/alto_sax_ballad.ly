\version "2.24.0"
% A two-page ballad for alto saxophone in 4/4 in E-flat major, written at
% concert pitch, B-flat 3 to F5; its first page closes on G4 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key es \major
  bes4 es'4 g'4. f'8 | es'2 bes'2 | c''4 bes'4 g'4 es'4 | f'1 | \break
  g'4 aes'4 bes'4 c''4 | des''4 c''8 bes'8 aes'2 | g'4 f'4 es'4 g'4 | bes'1 | \break
  c''4 d''4 es''4 c''4 | bes'4. aes'8 g'4 es'4 | f'4 g'4 aes'4 f'4 | g'2 g'2 | \pageBreak
  es''4 d''4 c''4 bes'4 | aes'4 c''4 f''2 | es''4 c''4 bes'4 aes'4 | g'1 | \break
  bes'4 c''4 des''4 bes'4 | c''4 aes'4 f'4 aes'4 | g'4 bes'4 es''4 d''4 | es''1 | \break
  c''4 bes'4 aes'4 f'4 | g'4 es'4 bes4 g'4 | f'4. es'8 f'4 d'4 | es'1 |
  \bar "|."
}
\layout { }
}
