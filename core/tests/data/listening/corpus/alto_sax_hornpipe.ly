\version "2.24.0"
% A two-page hornpipe for alto saxophone in 4/4 in B-flat major, written as
% it sounds, B-flat 3 to F5, whose repeat runs from the last system of its
% first page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key bes \major
  bes4 d'8. f'16 bes'4 f'4 | g'8. f'16 es'8. d'16 c'2 | d'4 f'8. bes'16 a'4 c''4 | bes'2 f'2 | \break
  es'4 g'8. bes'16 es''4 d''4 | c''8. bes'16 a'8. g'16 f'2 | g'4 es'4 c'4 a4 | bes2 r2 | \break
  \repeat volta 2 {
    f'4 a'8. c''16 f''4 es''4 | d''8. c''16 bes'8. a'16 g'4 bes'4 | a'4 c''4 f'4 a'4 | bes'2 d''2 | \pageBreak
    c''4 es''8. c''16 a'4 f'4 | d'4 f'8. a'16 c''4 bes'4 | a'8. g'16 f'8. es'16 d'4 c'4 | bes1 | \break
  }
  d'4 f'8. d'16 g'4 bes'4 | c''4 a'8. f'16 es''2 | d''4 bes'4 g'4 es'4 | c'2 f'2 | \break
  bes4 d'8. f'16 bes'4 d''4 | es''8. d''16 c''8. bes'16 a'4 c''4 | bes'4 f'4 d'4 f'4 | bes1 |
  \bar "|."
}
\layout { }
}
