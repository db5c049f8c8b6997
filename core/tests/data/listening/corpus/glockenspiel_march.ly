\version "2.24.0"
% A two-page march for glockenspiel in 2/4 in C major, C5 to E6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key c \major
  g''8 e''8 c''8 e''8 | g''4 c'''4 | b''8 a''8 g''8 f''8 | e''4 c''4 | \break
  d''8 f''8 a''8 f''8 | e''8 g''8 c'''8 g''8 | f''8 e''8 d''8 c''8 | d''4 g''4 | \break
  e''8 g''8 c'''8 e'''8 | d'''8 c'''8 b''8 a''8 | g''8 f''8 e''8 d''8 | c''4 r4 | \pageBreak
  a''8 c'''8 a''8 f''8 | g''4 e''4 | f''8 a''8 f''8 d''8 | e''4 c''4 | \break
  b''8 d'''8 b''8 g''8 | c'''4 g''4 | a''8 b''8 c'''8 d'''8 | e'''4 d'''4 | \break
  c'''8 g''8 e''8 g''8 | f''8 a''8 d''8 f''8 | e''8 d''8 g''8 b''8 | c'''4 r4 |
  \bar "|."
}
\layout { }
}
