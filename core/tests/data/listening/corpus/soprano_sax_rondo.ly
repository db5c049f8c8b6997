\version "2.24.0"
% A two-page rondo for soprano saxophone in 4/4 in G minor, written as it
% sounds, D4 to G5, whose repeat runs from the last system of its first
% page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \minor
  g'4 bes'8 a'8 g'4 d''4 | c''4 bes'8 a'8 bes'2 | a'4 c''8 bes'8 a'4 fis'4 | g'2 d'2 | \break
  es'4 g'8 bes'8 es''4 d''4 | c''4 a'4 fis'4 a'4 | bes'4 g'8 a'8 bes'4 c''4 | d''1 | \break
  \repeat volta 2 {
    d''4 es''8 d''8 c''4 bes'4 | a'4 c''8 bes'8 a'4 g'4 | fis'4 a'8 c''8 es''4 d''4 | d''2 bes'2 | \pageBreak
    g''4 f''8 es''8 d''4 c''4 | bes'4 d''8 c''8 bes'4 a'4 | g'4 bes'8 d''8 c''4 a'4 | g'2 r2 | \break
  }
  bes'4 a'8 g'8 f'4 bes'4 | d''4 c''8 bes'8 a'2 | g'4 bes'8 d''8 g''4 f''4 | es''2 c''2 | \break
  a'4 c''8 es''8 d''4 c''4 | bes'4 g'4 d''4 bes'4 | a'4 fis'8 g'8 a'4 d'4 | g'1 |
  \bar "|."
}
\layout { }
}
