\version "2.24.0"
% A two-page romance for French horn in 3/4 in E-flat major, written at
% concert pitch, B-flat 3 to E-flat 5; its repeat runs from the last system
% of its first page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key es \major
  bes4 es'4 g'4 | bes'2 g'4 | as'4 g'4 f'4 | g'2 es'4 | \break
  f'4 g'4 as'4 | bes'4. c''8 bes'4 | as'4 f'4 d'4 | es'2. | \break
  \repeat volta 2 {
    g'4 bes'4 es''4 | d''4. c''8 bes'4 | c''4 as'4 f'4 | bes'2. | \pageBreak
    bes'4 c''4 d''4 | es''2 bes'4 | c''8 bes'8 as'4 f'4 | es'2. | \break
  }
  es'4 f'4 g'4 | as'2 c''4 | bes'4 g'4 es'4 | f'2. | \break
  g'4 as'4 bes'4 | c''4. bes'8 as'4 | g'4 f'4 bes4 | es'2. |
  \bar "|."
}
\layout { }
}
