\version "2.24.0"
% A two-page serenade for tenor saxophone in 4/4 in B-flat major, written
% at concert pitch, A3 to E-flat 5; its first page closes on C4 played
% twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key bes \major
  f'4. g'8 f'4 d'4 | bes'2 a'4 g'4 | f'4 es'8 d'8 c'4 d'4 | bes1 | \break
  d'4. es'8 f'4 bes'4 | c''2 bes'4 a'4 | g'4 f'8 es'8 d'4 c'4 | f'1 | \break
  a'4. bes'8 c''4 a'4 | d''2 c''4 bes'4 | a'4 g'8 f'8 g'4 a'4 | bes'4 f'8 d'8 c'4 c'4 | \pageBreak
  es'4. f'8 g'4 es''4 | d''4 c''8 bes'8 c''2 | g'4 a'8 bes'8 c''4 es''4 | d''1 | \break
  bes'4. c''8 d''4 bes'4 | g'2 es'4 g'4 | f'4 d'8 es'8 f'4 a'4 | bes'2. r4 | \break
  d'4. es'8 f'4 g'4 | aes'2 g'4 f'4 | es'4 c'8 d'8 es'4 a4 | bes1 |
  \bar "|."
}
\layout { }
}
