\version "2.24.0"
% A fast two-page hornpipe for piccolo in 2/4 in D major, written as it
% sounds, D5 to E6, leaping from D5 to E6 near its first page's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key d \major
  d''8 fis''8 a''8 fis''8 | g''8 b''8 a''8 fis''8 | e''8 g''8 fis''8 d''8 | e''4 a''4 | \break
  b''8 a''8 g''8 fis''8 | e''8 fis''8 g''8 e''8 | a''8 g''8 fis''8 e''8 | d''4 r4 | \break
  fis''8 a''8 d'''8 a''8 | g''8 b''8 e'''8 b''8 | d''8 e'''8 d'''8 cis'''8 | d'''4 a''4 | \pageBreak
  b''8 d'''8 cis'''8 b''8 | a''8 fis''8 d''8 fis''8 | g''8 e''8 fis''8 g''8 | a''4 d''4 | \break
  e''8 g''8 b''8 g''8 | fis''8 a''8 d'''8 a''8 | g''8 fis''8 e''8 d''8 | e''4 r4 | \break
  fis''8 a''8 b''8 cis'''8 | d'''8 a''8 fis''8 a''8 | g''8 e''8 a''8 e''8 | d''2 |
  \bar "|."
}
\layout { }
\midi { }
}
