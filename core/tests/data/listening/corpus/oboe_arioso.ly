\version "2.24.0"
% A two-page arioso for oboe in 4/4 in G minor, D4 to B-flat 5, which leaps
% from D4 to G5 near its first page's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \minor
  d''4 g''4 fis''8 g''8 a''4 | bes''4. a''8 g''2 | es''4 d''8 c''8 bes'4 a'4 | bes'2 g'2 | \break
  a'4 bes'8 c''8 d''4 es''4 | f''4 es''8 d''8 c''2 | d''4 bes'4 g'4 c''4 | a'1 | \break
  bes'4 c''8 d''8 es''4 d''4 | c''4 a'4 fis'4 d'4 | g''2. fis''4 | g''1 | \pageBreak
  g'4 bes'8 d''8 g''4 f''4 | es''4 d''8 c''8 bes'2 | c''4 es''4 a''4 g''4 | fis''2 d''2 | \break
  es''4 d''8 c''8 bes'4 a'4 | g'4 a'8 bes'8 c''2 | d''4 g''4 f''4 es''4 | d''1 | \break
  bes'4 a'8 g'8 fis'4 g'4 | a'4 c''4 bes'4 a'4 | g'4 d''4 bes'4 fis'4 | g'1 |
  \bar "|."
}
\layout { }
}
