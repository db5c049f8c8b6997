\version "2.24.0"
% A two-page march for trumpet in 2/4 in B-flat major, written at concert
% pitch, F4 to G5; its repeat runs from the last system of its first page
% over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key bes \major
  f'8. f'16 bes'8 d''8 | f''4 d''8 bes'8 | c''8. d''16 es''8 c''8 | d''4 bes'4 | \break
  g'8 a'8 bes'8 c''8 | d''8 es''8 f''4 | es''8 d''8 c''8 a'8 | bes'2 | \break
  \repeat volta 2 {
    f''8. es''16 d''8 c''8 | bes'8 d''8 f''4 | g''8 f''8 es''8 d''8 | c''2 | \pageBreak
    a'8 c''8 f''8 a'8 | bes'8 d''8 g''4 | f''8 es''8 d''8 c''8 | bes'2 | \break
  }
  d''8. es''16 f''8 d''8 | es''8 c''8 a'4 | bes'8 c''8 d''8 es''8 | f''2 | \break
  g''8 f''8 es''8 d''8 | c''8 bes'8 a'8 c''8 | bes'8 f'8 d''8. c''16 | bes'2 |
  \bar "|."
}
\layout { }
}
