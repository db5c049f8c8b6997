\version "2.24.0"
% A two-page lament for tenor saxophone in 4/4 in C minor at concert
% pitch, G3 to E-flat 5, slow, whose first page closes on G3 held a whole
% bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key c \minor
  c'4 es'4 g'4 c''4 | bes'4. as'8 g'2 | f'4 as'4 g'4 f'4 | es'1 | \break
  g'4 c''4 d''4 es''4 | d''4. c''8 b'2 | c''4 g'4 as'4 f'4 | g'1 | \break
  es'4 f'4 g'4 as'4 | b4 c'4 d'4 f'4 | es'4 d'4 c'4 b4 | g1 | \pageBreak
  c'4 d'4 es'4 g'4 | as'4. g'8 f'2 | d'4 f'4 as'4 c''4 | b'1 | \break
  c''4 d''4 es''4 c''4 | as'4. bes'8 c''2 | g'4 es'4 f'4 d'4 | es'1 | \break
  as'4 g'4 f'4 es'4 | d'4 es'4 f'4 as'4 | g'4 es'4 d'4 b4 | c'1 |
  \bar "|."
}
\layout { }
}
