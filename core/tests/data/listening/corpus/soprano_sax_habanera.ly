\version "2.24.0"
% A two-page habanera for soprano saxophone in 2/4 in D minor, written as
% it sounds, D4 to F5, whose first page closes on D5 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key d \minor
  a'8. bes'16 a'8 g'8 | f'4 e'4 | d'8. e'16 f'8 g'8 | a'2 | \break
  d''8. c''16 bes'8 a'8 | g'4 f'4 | e'8. f'16 g'8 bes'8 | a'2 | \break
  f''8. e''16 d''8 c''8 | bes'8 a'8 g'8 f'8 | e'8. g'16 bes'8 e''8 | d''4 d''4 | \pageBreak
  d''8. e''16 f''8 d''8 | cis''4 a'4 | bes'8. a'16 g'8 bes'8 | a'2 | \break
  a'8. bes'16 c''8 d''8 | e''4 c''4 | f''8. e''16 d''8 c''8 | bes'2 | \break
  a'8. g'16 f'8 e'8 | d'8 f'8 a'8 d''8 | cis''8. e''16 a'8 cis''8 | d''2 |
  \bar "|."
}
\layout { }
}
