\version "2.24.0"
% A fast two-page quickstep for piccolo in 2/4 in D major, written as it
% sounds, D5 to A6; near its first page's end it leaps from D5 to E6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key d \major
  d''8 fis''8 a''8 d'''8 | cis'''8 b''8 a''4 | b''8 g''8 e''8 g''8 | fis''4 d''4 | \break
  e''8 g''8 b''8 e'''8 | d'''8 cis'''8 b''8 a''8 | g''8 b''8 a''8 g''8 | fis''4 a''4 | \break
  a''16 b''16 a''16 g''16 fis''8 d''8 | e''8 g''8 fis''8 e''8 | d''8 e'''8 d'''8 cis'''8 | d'''4 r4 | \pageBreak
  fis'''8 e'''8 d'''8 a''8 | b''8 g''8 e''8 g''8 | a''8 b''8 cis'''8 a''8 | d'''4 a''4 | \break
  fis''8 a''8 d'''8 fis'''8 | e'''8 cis'''8 a''8 cis'''8 | d'''16 e'''16 d'''16 cis'''16 b''8 gis''8 | a''4 e''4 | \break
  fis''8 a''8 d'''8 a'''8 | g'''8 e'''8 cis'''8 e'''8 | d'''8 b''8 a''8 cis'''8 | d'''2 |
  \bar "|."
}
\layout { }
}
