\version "2.24.0"
% A slow two-page pavane for harp in 3/4 in E-flat major, in chords under
% a melody on one staff, E-flat 3 to F5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key es \major
  <es g bes>4 g'4 bes'4 | <as c' es'>4 c''4 as'4 | <bes d' f'>4 bes'8 as'8 g'4 | <es g bes es'>2. | \break
  <c' es' g'>4 es''4 c''4 | <as c' f'>4 f''4 c''4 | <bes d' f'>4 d''8 c''8 bes'4 | <f as bes d'>2. | \break
  <g bes es'>4 g'4 bes'4 | <as c' es'>4 es''4 c''4 | <f as d'>4 bes'8 as'8 f'4 | <es g bes es'>2. | \pageBreak
  <as c' es'>4 as'4 c''4 | <g bes es'>4 g'4 es''4 | <f as c'>4 c''8 bes'8 as'4 | <bes d' f'>2. | \break
  <es g c'>4 c''4 g'4 | <f as d'>4 d''4 bes'4 | <es g bes>4 es''8 d''8 c''4 | <f as bes d'>2. | \break
  <es g bes>4 bes'4 g'4 | <as c' es'>4 c''4 es''4 | <bes d' as'>4 g'8 f'8 d'4 | <es g bes es'>2. |
  \bar "|."
}
\layout { }
}
