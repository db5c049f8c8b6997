\version "2.24.0"
% A two-page lament in 6/4 in G minor for the alto recorder, slow, in
% quarters, halves and long notes: its opening figure comes back on the
% same page two bars before the page's end, at the second page's start and
% again near the piece's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 6/4 \key g \minor
  g'2 bes'4 d''2 c''4 | bes'4 a' g' a'2. | f'2 a'4 c''2 bes'4 | \break
  a'4 g' f' g'2. | d''2 es''4 f''2 d''4 | c''4 bes' a' bes'2 g'4 | \break
  g'2 bes'4 d''2 c''4 | bes'4 a' g' fis'2 a'4 | g'1. | \pageBreak
  g'2 bes'4 d''2 c''4 | bes'4 c'' d'' es''2 d''4 | c''2 a'4 f'2 a'4 | \break
  bes'2 d''4 g''2.~ | g''4 f'' es'' d''2. | g'2 bes'4 d''2 c''4 | \break
  bes'4 a' g' a'2 fis'4 | g'2 a'4 bes' a' g' | g'1. |
  \bar "|."
}
\layout { }
}
