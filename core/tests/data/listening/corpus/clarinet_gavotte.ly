\version "2.24.0"
% A two-page gavotte for clarinet in 4/4 in B-flat major at concert
% pitch, F3 to F5, whose repeat runs from the last system of its first page
% over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
music = {
  \time 4/4 \key bes \major
  bes4 d'8 f'8 bes'4 f'4 | g'4 es'8 c'8 f'2 | d'4 f'8 bes'8 a'4 c''4 | bes'1 | \break
  f4 a8 c'8 f'4 es'4 | d'4 bes8 d'8 g'4 f'4 | es'4 c'8 a8 c'4 es'4 | d'1 | \break
  \repeat volta 2 {
    f'4 bes'8 d''8 f''4 d''4 | es''4 c''8 a'8 f'4 a'4 | bes'4 g'8 es'8 c'4 es'4 | d'2 f'2 | \pageBreak
    g'4 bes'8 es''8 d''4 c''4 | bes'4 a'8 g'8 f'4 d'4 | es'4 g'8 c''8 a'4 f'4 | bes'2 r2 | \break
  }
  d''4 bes'8 f'8 d'4 f'4 | es'4 g'8 bes'8 es''4 d''4 | c''4 a'8 f'8 a'4 c''4 | bes'2 f'2 | \break
  g'4 es'8 bes8 es'4 g'4 | f'4 d'8 bes8 d'4 f'4 | es'4 c'8 a8 c'4 a4 | bes1 |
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
