\version "2.24.0"
% A two-page nocturne for alto saxophone in 4/4 in F minor, written at
% concert pitch, C4 to F5; its first page closes on A-flat 4 played three
% times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \minor
  c'4 f'4 aes'4. g'8 | f'2 e'4 f'4 | g'4 aes'8 bes'8 c''4 des''4 | c''1 | \break
  aes'4. bes'8 c''4 f''4 | es''4 des''8 c''8 bes'2 | g'4 aes'8 bes'8 c''4 e'4 | f'2. r4 | \break
  des''4 c''8 bes'8 aes'4 f'4 | bes'2 g'4 es'4 | aes'4 c''8 bes'8 aes'4 g'4 | aes'4 aes'4 aes'2 | \pageBreak
  c''4 f''4 es''4 des''4 | c''2 bes'4 aes'4 | g'4 bes'8 aes'8 g'4 e'4 | f'1 | \break
  aes'4. g'8 f'4 c''4 | des''2 c''4 bes'4 | aes'4 g'8 f'8 e'4 g'4 | c''2 bes'2 | \break
  aes'4 f'4 des''4 c''8 bes'8 | aes'2 g'4 f'4 | e'4 g'8 bes'8 aes'4 g'4 | f'1 |
  \bar "|."
}
\layout { }
}
