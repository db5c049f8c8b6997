\version "2.24.0"
% A two-page stomp for honky-tonk piano in 10/16 (three, three, two and two
% sixteenths) in F major, the right hand's chords and the tune between
% them, C4 to F5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,2,2 10/16 \key f \major
  <f' a' c''>8. <f' a' c''>8. a'8 c''8 | <es' a' c''>8. <f' a' d''>8. c''16 a'16 f'8 | <f' bes' d''>8. <f' bes' d''>8. bes'8 d''8 | <f' a' c''>8. a'16 f'8 g'8 a'8 | \break
  <d' f' bes'>8. <d' f' bes'>8. d''8 bes'8 | <es' g' bes'>8. <e' g' bes'>8. g'8 bes'8 | <f' a' c''>8. c''16 a'8 f'8 a'8 | <f' a' c''>8. <f' a' d''>8. <f' a' c''>4 | \break
  <e' g' bes' c''>8. <e' g' bes' c''>8. c''8 bes'8 | <f' bes' d''>8. d''16 c''8 bes'8 g'8 | <f' a' c''>8. a'16 c''8 <f' a' f''>8 <f' a' f''>8 | <e' bes' c''>8. g'16 bes'8 c''8 <e' g' bes'>8 | \pageBreak
  <f' a' c''>8. <f' a' c''>8. f''8 c''8 | <f' a' d''>8. c''16 a'8 <f' a' c''>8 a'8 | <f' bes' d''>8. bes'16 d''8 f''8 d''8 | <f' a' c''>8. a'16 c''8 f''8 es''8 | \break
  <d' f' bes' d''>8. <d' f' bes' d''>8. f''8 d''8 | <des' f' bes'>8. <des' f' bes'>8. bes'8 f'8 | <c' f' a'>8. c''16 a'8 g'8 f'8 | <d' f' a' d''>8. <d' f' a' d''>8. <d' f' a'>8 d''8 | \break
  <g' bes' e''>8. <g' bes' e''>8. d''8 c''8 | <e' g' bes' c''>8. bes'16 g'8 e'8 g'8 | <f' a' c''>8. a'16 c''8 <f' a' c'' f''>4 | <c' f' a' c''>8. <c' e' bes' c''>8. <c' f' a' c''>4 |
  \bar "|."
}
\layout { }
}
