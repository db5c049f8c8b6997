\version "2.24.0"
% A two-page voluntary for organ in 4/4 in B-flat major, F4 to G5; its
% repeat runs from the last system of its first page over the turn into
% its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key bes \major
  bes'4 f'4 d''4. c''8 | bes'4 a'4 g'4 f'4 | es''4 d''4 c''4 bes'4 | c''1 | \break
  d''4 es''4 f''4 d''4 | es''4 c''4 a'4 f'4 | g'4 a'4 bes'4 a'4 | bes'1 | \break
  \repeat volta 2 {
    f''4. es''8 d''4 bes'4 | g''2 es''2 | d''4 c''4 bes'4 a'4 | bes'2 f'2 | \pageBreak
    g'4 a'4 bes'4 c''4 | d''4 es''4 f''2 | es''4 d''4 c''4 a'4 | bes'2 d''2 | \break
  }
  c''4 d''4 es''4 c''4 | d''4 bes'4 f''2 | g''4 f''4 es''4 d''4 | c''1 | \break
  f'4 bes'4 d''4 f''4 | es''4 c''4 a'4 c''4 | bes'4 d''4 c''4 a'4 | bes'1 |
  \bar "|."
}
\layout { }
}
