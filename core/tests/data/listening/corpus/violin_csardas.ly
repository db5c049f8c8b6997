\version "2.24.0"
% A two-page csardas for violin in 2/4 in D minor, fast, F4 to D6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key d \minor
  a'8 d''8 f''8 a''8 | g''8 f''8 e''8 d''8 | cis''8 e''8 a''8 g''8 | f''4 d''4 | \break
  d''8 f''8 a''8 d'''8 | c'''8 bes''8 a''8 g''8 | f''8 e''8 d''8 cis''8 | d''4 a'4 | \break
  bes'8 d''8 g''8 bes''8 | a''8 f''8 d''8 f''8 | e''8 g''8 cis''8 e''8 | d''4 r4 | \pageBreak
  f''16 e''16 f''16 g''16 a''8 f''8 | e''16 d''16 e''16 f''16 g''8 e''8 | d''8 f''8 bes''8 a''8 | a''4 e''4 | \break
  f''16 e''16 f''16 g''16 a''8 d'''8 | c'''8 bes''8 a''8 g''8 | f''8 a''8 e''8 g''8 | f''4 d''4 | \break
  a'8 d''8 f''8 a''8 | bes''8 g''8 e''8 cis''8 | d''8 a'8 f'8 a'8 | d''4 r4 |
  \bar "|."
}
\layout { }
}
