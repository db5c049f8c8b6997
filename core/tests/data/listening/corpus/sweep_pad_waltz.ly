\version "2.24.0"
% A two-page waltz for sweep pad in 12/2 (3, 3, 2, 2, 2), in D major.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,2,2,2 12/2 \key d \major
  b'1 a'2 b'2 a'2 b'2 cis''1 b'1 fis''1 |
  a''2 fis''1 a''1 a''2 a''1 d''1 fis''1 | \break
  g''2 g''1 a''2 a''2 fis''2 e''2 g''2 e''1 a'1 |
  e''2 d''1 a''2 a''2 a''2 d''2 d''2 a''2 g''2 cis''1 | \break
  g''2 d''1 b'2 fis'1 d'1 d'1 fis'2 a'2 |
  fis'1 b'2 cis''1 d''2 b'2 e''2 a'2 b'2 g'1 | \pageBreak
  b'1 cis''2 fis'2 b'2 a'2 e''2 e''2 a''2 a''2 a''1 |
  g''2 a''1 g''1 d''2 a''2 a''2 a''2 a''2 a''2 g''2 | \break
  a''1 fis''2 d''2 e''1 fis''1 a''2 e''2 a'2 a'2 |
  cis''2 cis''2 b'2 cis''1 b'2 e'2 d'2 d'1 d'1 | \break
  d'2 g'1 d''2 g''1 fis''1 a''2 a''2 fis''2 g''2 |
  a''1 fis''2 b'1 cis''2 a'1 g'1 d'1 |
  \bar "|."
}
\layout { }
}
