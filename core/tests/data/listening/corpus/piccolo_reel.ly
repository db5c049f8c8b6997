\version "2.24.0"
% A two-page reel for piccolo in 4/4 in D major, written as it sounds, A4
% to A6, fast; near its first page's end it leaps from D5 to A6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  d''8 fis''8 a''8 fis''8 d''8 fis''8 a''8 d'''8 | cis'''8 a''8 e''8 a''8 cis'''8 e'''8 d'''8 cis'''8 | b''8 g''8 d''8 g''8 b''8 d'''8 cis'''8 b''8 | a''4 fis''4 a''2 | \break
  g''8 b''8 d'''8 b''8 a''8 fis''8 d''8 fis''8 | e''8 g''8 b''8 g''8 fis''8 a''8 d'''8 a''8 | g''8 fis''8 e''8 d''8 cis''8 d''8 e''8 fis''8 | e''2 a'2 | \break
  a'8 d''8 fis''8 a''8 g''8 e''8 cis''8 e''8 | fis''8 a''8 d'''8 fis'''8 e'''8 cis'''8 a''8 g''8 | fis''8 e''8 d''4 a'''4 g'''8 e'''8 | d'''2 r2 | \pageBreak
  fis''8 a''8 d'''8 a''8 g''8 b''8 e'''8 b''8 | a''8 cis'''8 e'''8 cis'''8 d'''4 a''4 | b''8 a''8 g''8 fis''8 e''8 fis''8 g''8 a''8 | fis''2 d''2 | \break
  g''8 fis''8 e''8 fis''8 g''8 a''8 b''8 g''8 | a''8 g''8 fis''8 g''8 a''8 b''8 cis'''8 a''8 | d'''8 cis'''8 b''8 a''8 g''8 fis''8 e''8 d''8 | cis''2 e''2 | \break
  d''8 fis''8 a''8 d'''8 cis'''8 a''8 b''8 g''8 | fis''8 a''8 g''8 e''8 fis''8 d''8 e''8 cis''8 | d''8 a'8 fis''8 d''8 e''8 cis''8 a'8 cis''8 | d''1 |
  \bar "|."
}
\layout { }
}
