\version "2.24.0"
% A two-page cavatina for French horn in 4/4 in E-flat major, written as it
% sounds, B-flat 3 to E-flat 5, whose repeat runs from the last system of
% its first page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key es \major
  bes4 es'8 g'8 bes'4 g'4 | as'4 f'8 d'8 es'2 | g'4 bes'8 as'8 g'4 f'4 | es'2 r2 | \break
  es'4 f'8 g'8 as'4 bes'4 | c''4 bes'8 as'8 g'2 | f'4 as'8 g'8 f'4 d'4 | bes1 | \break
  \repeat volta 2 {
    g'4 as'8 bes'8 c''4 es''4 | d''4 c''8 bes'8 as'2 | g'4 es'8 g'8 f'4 d'4 | es'2 bes'2 | \pageBreak
    c''4 bes'8 as'8 g'4 as'4 | bes'4 c''8 d''8 es''2 | c''4 as'8 f'8 d'4 f'4 | es'2 r2 | \break
  }
  bes4 d'8 f'8 as'4 f'4 | g'4 es'8 c'8 as'2 | f'4 d'8 bes8 c'4 d'4 | es'2 g'2 | \break
  bes'4 as'8 g'8 f'4 es'4 | as'4 c''8 bes'8 as'4 g'4 | f'4 bes'8 as'8 g'4 f'4 | es'1 |
  \bar "|."
}
\layout { }
}
