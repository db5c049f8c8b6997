\version "2.24.0"
% A two-page oboe air in 3/4 in G minor: its second page opens on a
% figure, C D E-flat C, that the bar after it starts again before going
% down to A.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key g \minor
  g'4 bes' d'' | c''8 bes' a'4 g' | fis'4 a' d' | g'2. | bes'4 c'' d'' | \break
  es''8 d'' c''4 bes' | a'4 c'' f' | bes'2. | d''4 c''8 bes' a' g' | fis'4 g' a' | \break
  bes'8 a' g'4 d'' | es''4 d'' c'' | bes'8 a' g'4 fis' | g'2. | \pageBreak
  d''4 es'' f'' | g''4 f''8 es'' d''4 | c''8 d'' es''4 c'' | c''8 d'' es''4 a' | bes'4 g' d' | \break
  es'4 g' c'' | a'8 bes' c''4 fis' | g'2 d''4 | es''8 d'' c'' bes' a' g' | fis'4 a' c'' | \break
  bes'8 a' g'4 bes' | a'4 fis' d' | g'4 bes' fis' | g'2. |
  \bar "|."
}
\layout { }
}
