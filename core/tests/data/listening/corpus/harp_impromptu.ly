\version "2.24.0"
% A two-page impromptu for harp in 3/4 in E-flat major, in chords under a
% melody on one staff, E-flat 3 to A-flat 5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key ees \major
  <ees' g' bes'>4 g'8 bes'8 ees''4 | <d' f' bes'>4 f'8 aes'8 d''4 | <c' ees' aes'>4 c''4 ees''4 | <bes d' f' bes'>2. | \break
  <ees' g' c''>4 ees''8 d''8 c''4 | <d' f' bes'>4 d''8 c''8 bes'4 | <c' f' aes'>4 g'4 f'4 | <bes d' g'>2. | \break
  <aes c' f'>4 aes'8 c''8 f''4 | <bes d' g'>4 bes'8 d''8 g''4 | <c' ees' aes'>4 f''4 d''4 | <bes ees' g' bes'>2. | \pageBreak
  <g bes ees'>4 bes'8 c''8 d''4 | <aes c' ees'>4 ees''8 d''8 c''4 | <f aes d'>4 bes'4 aes'4 | <g bes ees' g'>2. | \break
  <aes c' ees'>4 c''8 ees''8 aes''4 | <g bes ees'>4 bes'8 ees''8 g''4 | <f aes c'>4 f''4 ees''4 | <bes d' f'>2 <bes d' aes'>4 | \break
  <ees' g'>4 g''8 f''8 ees''4 | <c' ees' aes'>4 c''8 bes'8 aes'4 | <bes ees' g'>4 <bes d' f'>4 <bes d' aes'>4 | <ees g bes ees'>2. |
  \bar "|."
}
\layout { }
}
