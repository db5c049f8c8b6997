\version "2.24.0"
% A two-page cakewalk for muted trumpet in 2/4 in B-flat major, written as
% it sounds, F4 to G5, whose repeat runs from the last system of its first
% page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
music = {
  \time 2/4 \key bes \major
  bes'8 d''8 f''8 d''8 | c''8 a'8 f'4 | g'8 bes'8 d''8 bes'8 | a'4 f'4 | \break
  es''8 d''8 c''8 bes'8 | a'8 c''8 f''4 | d''8 bes'8 c''8 a'8 | bes'4 r4 | \break
  \repeat volta 2 {
    f'8 a'8 c''8 f''8 | es''8 c''8 a'4 | bes'8 d''8 f''8 d''8 | c''4 a'4 | \pageBreak
    g'8 bes'8 es''8 g''8 | f''8 d''8 bes'4 | c''8 es''8 a'8 c''8 | bes'4 f'4 | \break
  }
  d''8 f''8 g''8 f''8 | es''8 c''8 a'4 | c''8 es''8 d''8 c''8 | d''4 bes'4 | \break
  g'8 bes'8 es''8 d''8 | c''8 a'8 f'4 | a'8 c''8 es''8 c''8 | bes'4 r4 |
  \bar "|."
}
\score {
\new Staff { \music }
\layout { }
}
\score {
\new Staff { \unfoldRepeats \music }
\midi { }
}
