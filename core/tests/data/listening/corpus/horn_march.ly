\version "2.24.0"
% A two-page march for horn in 2/2 in E-flat major, B-flat3 to E-flat5;
% its repeat runs from the last system of its first page over the turn
% into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/2 \key es \major
  bes4 es'4 g'4. es'8 | bes'2 g'2 | as'4 g'4 f'4 es'4 | f'1 | \break
  g'4 bes'4 es''4. d''8 | c''4 bes'4 as'4 g'4 | f'4 g'8 as' bes'4 d'4 | es'1 | \break
  \repeat volta 2 {
    bes'4. as'8 g'4 es'4 | c''2 as'2 | g'4 f'4 es'4 d'4 | es'2 bes2 | \pageBreak
    es'4 g'4 bes'4 es''4 | d''4 c''4 bes'2 | as'4 c''4 f'4 as'4 | g'2 f'2 | \break
  }
  es'4 f'4 g'4 as'4 | bes'2 es''2 | d''4 c''4 bes'4 as'4 | g'1 | \break
  c''4 bes'4 as'4 g'4 | f'4 as'4 c''4 as'4 | g'4 bes'4 f'4 d'4 | es'1 |
  \bar "|."
}
\layout { }
}
