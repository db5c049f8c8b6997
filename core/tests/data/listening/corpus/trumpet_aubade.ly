\version "2.24.0"
% A two-page aubade for trumpet in 4/4 in B-flat major, written as it
% sounds, E-flat4 to G5, whose repeat runs from the last system of its
% first page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key bes \major
  f'4 bes'8 c''8 d''4 bes'4 | c''4 a'8 bes'8 c''4 f'4 | g'4 bes'8 a'8 g'4 c''4 | f'2 f''2 | \break
  es''4 d''8 c''8 bes'4 a'4 | g'4 c''8 bes'8 a'4 f'4 | bes'4 d''8 c''8 bes'4 g'4 | f'1 | \break
  \repeat volta 2 {
    bes'4 bes'8 c''8 d''4 f''4 | es''4 c''8 es''8 d''4 bes'4 | c''4 a'8 bes'8 c''4 d''4 | c''2 f'2 | \pageBreak
    d''4 es''8 f''8 g''4 f''4 | es''4 d''8 c''8 d''4 bes'4 | c''4 es''8 d''8 c''4 a'4 | bes'2 r2 | \break
  }
  g'4 bes'8 d''8 g''4 d''4 | es''4 c''8 a'8 f'4 a'4 | d''4 bes'8 g'8 es'4 g'4 | c''2 a'2 | \break
  bes'4 d''8 f''8 g''4 f''4 | es''4 c''8 a'8 bes'4 g'4 | f'4 a'8 c''8 es''4 a'4 | bes'1 |
  \bar "|."
}
\layout { }
}
