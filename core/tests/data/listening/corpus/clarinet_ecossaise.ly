\version "2.24.0"
% A two-page ecossaise for clarinet in 2/4 in B-flat major, written as it
% sounds, B-flat 3 to G5, whose repeat runs from the last system of its
% first page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key bes \major
  f'8 bes'8 d''8 bes'8 | c''8 es''8 d''8 c''8 | bes'8 d''8 f''8 d''8 | c''4 f'4 | \break
  g'8 bes'8 es''8 g''8 | f''8 d''8 bes'8 g'8 | a'8 c''8 es''8 c''8 | bes'4 r4 | \break
  \repeat volta 2 {
    d''16 es''16 f''8 bes'8 f''8 | es''16 f''16 g''8 c''8 g''8 | f''8 es''8 d''8 c''8 | bes'8 a'8 g'8 f'8 | \pageBreak
    g'8 a'8 bes'8 c''8 | d''8 es''8 f''8 g''8 | f''8 d''8 c''8 a'8 | bes'4 bes4 | \break
  }
  es''8 g''8 es''8 c''8 | d''8 f''8 d''8 bes'8 | c''8 es''8 a'8 c''8 | bes'8 f'8 d'8 f'8 | \break
  g'8 bes'8 d''8 g''8 | f''8 es''8 d''8 c''8 | bes'16 c''16 d''8 c''8 a'8 | bes'4 r4 |
  \bar "|."
}
\layout { }
}
