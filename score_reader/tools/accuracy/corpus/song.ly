\version "2.24.0"
% Accuracy piece "song", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 4/4
  \key as \major
  <es' g' bes'>2. <as' c'' es''>4 |
  c''8 f''8 es''4 des''2 |
  <es' g' bes'>4 es''8 es''8 g''4 des''4 |
  f''16 r16 gis''16 g''16 es''4 g''4 g''4~ | \break
  g''4 <g' bes' des''>2 c''8 es''8 |
  c''4 bes'2 es''4 |
  <des'' f'' as''>2. g''8 r8 |
  des''8 as'8 as'8 f'8 <bes des' f'>4 as'16 c''16 bes'16 c''16 | \break
  es''16 g''16 des''16 c''16 bes'4 c''4 <c' es' g'>4 |
  f'16 f'16 g'8 f'16 as'16 r8 c''2 |
  <as' c'' es''>2 <g' bes' des''>4 <f' as' c''>4 |
  <as' c'' es''>2 des''4 c''4 | \break
  c''8 es''8 bes'8 es''8 bes'4 as'4~ |
  as'4 bes'4 as'4 g'8. bes'16 |
  as'8 c''8 as'8 c''8 f''8 g''8 as''8. as''16 |
  g''8 g''8 des''8 es''8 <bes' des'' f''>4 des''16 c''16 es''8~ | \break
  es''4 <g' bes' des''>2 des''8. c''16 |
  c''8. des''16 c''8. des''16 es''8 f''8 as''8 as''8 |
  g''8 f''8 g''8 as''8 as''8 as''8 f''4 |
  c''4 <des' f' as'>4 <c' es' gis'>4 c''8 as'8 | \pageBreak
  f'16 f'16 g'8 f'8 as'8 <es' g' bes'>2 |
  c''8 r8 r2. |
  es''4 r8. des''16 f''4 f''16 c''16 bes'8 |
  as'8 bes'8 as'8 c''8 g'8. as'16 g'4~ | \break
  g'4 c''2. |
  des''8 cis''8 bes'8 g'8 <des' f' as'>2 |
  g'8 as'8 b'8 f'8 as'16 bes'16 g'16 as'16 g'8 f'8 |
  g'4 as'8 g'8 r8. g'16 f'8 as'8 | \break
  bes'8. bes'16 es''8 es''8 c''16 des''16 des''8 bes'8 bes'8 |
  as'8 g'8 <c' es' g'>2 <des' f' a'>4 |
  g'8 f'8 <des' f' as'>2 g'16 r16 c''8 |
  es''4 r2. | \break
  f''2. r8 des''8~ |
  des''4 c''2 r16 r16 as'16 bes'16 |
  <f' as' c''>4 bes'2. |
  bes'16 as'16 c''8 bes'8 g'8 as'2 |
  \bar "|."
}
\layout { }
\midi { }
}
