\version "2.24.0"
% A two-page galop for piccolo in 2/4 in G major, written as it sounds, D5
% to G6, fast.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key g \major
  d''8 g''8 b''8 g''8 | d'''4 b''4 | c'''8 a''8 fis''8 a''8 | d''4 r4 | \break
  e''8 g''8 c'''8 e'''8 | d'''8 b''8 g''8 b''8 | a''8 c'''8 b''8 a''8 | g''4 d''4 | \break
  b''8 a''8 g''8 fis''8 | e''8 g''8 b''8 e'''8 | d'''8 c'''8 b''8 a''8 | g''4 g''4 | \pageBreak
  d'''8 e'''8 d'''8 b''8 | c'''8 d'''8 c'''8 a''8 | b''8 a''8 g''8 fis''8 | e''4 a''4 | \break
  fis''8 a''8 d'''8 fis'''8 | e'''8 d'''8 c'''8 a''8 | b''8 g''8 e''8 g''8 | fis''4 d''4 | \break
  g''8 b''8 d'''8 g'''8 | fis'''8 d'''8 a''8 c'''8 | b''8 d'''8 a''8 fis''8 | g''2 |
  \bar "|."
}
\layout { }
}
