\version "2.24.0"
% A two-page hunting song for French horn in 6/8 in E-flat major, written
% as it sounds, B-flat 3 to E-flat 5, whose repeat runs from the last
% system of its first page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 6/8 \key es \major
  bes4 es'8 g'4 bes'8 | es''4. bes'4. | g'8 as'8 bes'8 c''4 bes'8 | as'4 f'8 d'4. | \break
  es'4 g'8 bes'4 g'8 | c''4 bes'8 as'4 g'8 | f'8 g'8 as'8 bes'4 d'8 | es'4. r4. | \break
  \repeat volta 2 {
    bes'4 g'8 es'4 g'8 | bes'4 es''8 d''4 c''8 | bes'4 as'8 g'4 f'8 | g'4. bes4. | \pageBreak
    c'4 es'8 as'4 c''8 | bes'4 g'8 es'4 g'8 | f'4 as'8 d'4 f'8 | es'4. r4. | \break
  }
  g'4 bes'8 es''4 d''8 | c''4 as'8 f'4 as'8 | bes'4 g'8 es'4 c'8 | d'4. bes4. | \break
  es'8 f'8 g'8 as'4 c''8 | bes'4 es''8 g'4 bes'8 | as'4 f'8 d'4 f'8 | es'2. |
  \bar "|."
}
\layout { }
}
