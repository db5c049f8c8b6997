\version "2.24.0"
% A three-page alto saxophone tune in 4/4 at concert pitch whose repeat
% runs from the last system of its first page over the turn and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \numericTimeSignature \time 4/4 \key es \major
  es'4 g'8 bes' c''4 bes' | as'4 f' g'2 | bes'8 as' g' f' es'4 g' | f'1 | \break
  g'4 bes'8 c'' d''4 c'' | bes'4 g' as'2 | c''8 bes' as' g' f'4 d' | es'1 | \break
  \repeat volta 2 {
    bes4 es'8 f' g'4 f' | es'4 d' c'2 | as'8 g' f' es' d'4 f' | bes1 | \pageBreak
    c'4 es'8 g' c''4 bes' | as'4 g' f'2 | g'8 f' es' d' c'4 d' | es'1 | \break
  }
  bes'4 c''8 d'' es''4 d'' | c''4 bes' as'2 | g'8 as' bes' c'' d''4 bes' | es''1 | \break
  d''4 c''8 bes' as'4 g' | f'4 es' d'2 | es'8 f' g' as' bes'4 d' | es'1 | \pageBreak
  g'4 f'8 es' d'4 es' | f'4 g' as'2 | bes'8 c'' d'' c'' bes'4 as' | g'1 | \break
  as'4 g'8 f' es'4 d' | c'4 d' es'2 | f'8 g' as' f' d'4 bes | es'1 |
  \bar "|."
}
\layout { }
}
