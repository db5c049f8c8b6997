\version "2.24.0"
% A two-page minuet for oboe in 3/4 in G minor, F4 to G5, in quarters with
% a dotted step now and then.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key g \minor
  d''4 g'4 a'4 | bes'4. c''8 d''4 | es''4 d''4 c''4 | d''2. | \break
  g''4 f''4 es''4 | d''4 c''8 bes'8 a'4 | bes'4 g'4 a'4 | fis'2. | \break
  g'4 bes'4 d''4 | c''4 a'4 f''4 | es''4 d''8 c''8 bes'4 | a'2. | \pageBreak
  f''4 d''4 bes'4 | es''4 c''4 a'4 | d''4 bes'8 a'8 g'4 | f'2. | \break
  a'4 bes'4 c''4 | d''4. es''8 f''4 | g''4 d''4 bes'4 | a'2. | \break
  d''4 es''4 c''4 | bes'4 a'8 g'8 fis'4 | g'4 d''4 fis'4 | g'2. |
  \bar "|."
}
\layout { }
}
