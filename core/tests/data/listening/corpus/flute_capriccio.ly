\version "2.24.0"
% A two-page capriccio for flute in 2/4 in D major, fast, A4 to D6, in
% eighths and sixteenths.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key d \major
  d''8 fis''8 a''8 fis''8 | g''8 e''8 cis''8 a'8 | b'16 cis''16 d''8 e''8 fis''8 | e''4 a'4 | \break
  d''8 fis''8 a''8 d'''8 | cis'''8 b''8 a''8 g''8 | fis''8 d''8 e''8 cis''8 | d''4 r4 | \break
  b''8 a''8 g''8 fis''8 | e''8 g''8 b''8 e''8 | a''8 g''8 fis''8 e''8 | a'4 r4 | \pageBreak
  a'8 cis''8 e''8 a''8 | g''8 fis''8 e''8 d''8 | cis''8 e''8 a'8 cis''8 | d''4 fis''4 | \break
  g''8 b''8 g''8 e''8 | fis''8 a''8 fis''8 d''8 | e''16 fis''16 g''8 fis''8 e''8 | d''4 cis''4 | \break
  d''8 e''8 fis''8 g''8 | a''8 fis''8 d''8 b'8 | a'8 d''8 cis''8 e''8 | d''4 r4 |
  \bar "|."
}
\layout { }
}
