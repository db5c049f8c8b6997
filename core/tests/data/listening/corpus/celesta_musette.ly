\version "2.24.0"
% A two-page musette for celesta in 4/4 in C major, C5 to E6, in
% quarters and eighths.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key c \major
  c''4 e''8 g''8 c'''4 b''4 | a''4 g''8 f''8 e''2 | d''4 f''8 a''8 g''4 f''4 | e''2 c''2 | \break
  e''4 g''8 c'''8 e'''4 d'''4 | c'''4 a''8 f''8 a''2 | g''4 e''8 c''8 d''4 g''4 | g''1 | \break
  a''4 c'''8 a''8 g''4 e''4 | f''4 a''8 f''8 e''4 c''4 | d''4 f''8 e''8 d''4 g''4 | c''2 e''2 | \pageBreak
  g''4 e''8 g''8 c'''4 g''4 | a''4 f''8 a''8 d'''4 a''4 | g''4 c'''8 b''8 a''4 g''4 | f''2 d''2 | \break
  e''4 g''8 e''8 c''4 e''4 | f''4 a''8 c'''8 d'''4 c'''4 | b''4 g''8 b''8 d'''4 b''4 | c'''2 g''2 | \break
  a''4 f''8 d''8 f''4 a''4 | g''4 e''8 c''8 e''4 g''4 | f''4 d''8 f''8 e''4 d''4 | c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
