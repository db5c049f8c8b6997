\version "2.24.0"
% A two-page blues for muted trumpet in 4/4 in B-flat major, written as it
% sounds, D4 to G5, whose repeat runs from the last system of its first
% page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key bes \major
  c''4 bes'8 g'8 f'4 g'4 | bes'4 c''4 d''2 | es''4 d''8 c''8 bes'4 g'4 | f'2 r2 | \break
  g'4 bes'8 c''8 d''4 f''4 | es''4 c''4 a'2 | bes'4 a'8 g'8 f'4 d'4 | f'1 | \break
  \repeat volta 2 {
    d''4 f''8 d''8 c''4 bes'4 | g'4 bes'4 c''2 | es''4 es''8 d''8 c''4 a'4 | bes'2 g'2 | \pageBreak
    f'4 g'8 bes'8 c''4 d''4 | f''4 d''4 c''2 | bes'4 g'4 f'4 g'4 | bes'2 r2 | \break
  }
  g''4 f''8 d''8 c''4 bes'4 | c''4 d''4 f''2 | es''4 c''4 a'4 f'4 | g'2 a'2 | \break
  bes'4 d''8 c''8 bes'4 g'4 | f'4 g'4 bes'2 | c''4 a'4 f'4 a'4 | bes'1 |
  \bar "|."
}
\layout { }
}
