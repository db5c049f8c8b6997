\version "2.24.0"
% A two-page minuet for celesta in 3/4 in D major, A4 to C-sharp 7, in
% eighths and quarters; its second page turns to B minor and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key d \major
  a'4 d''8 e''8 fis''4 | e''8 d''8 cis''8 d''8 e''4 | fis''4 a''8 g''8 fis''8 e''8 | d''2 a'4 | \break
  b'4 d''8 e''8 fis''8 g''8 | a''4 fis''4 d''4 | g''8 fis''8 e''8 d''8 cis''8 b'8 | cis''4 e''4 a''4 | \break
  a''8 g''8 fis''8 e''8 d''8 cis''8 | b'4 g''4 b'4 | a'8 b'8 cis''8 d''8 e''8 fis''8 | d''4 fis''4 a''4 | \pageBreak
  b''4 fis''8 g''8 a''4 | g''8 fis''8 e''8 d''8 cis''4 | d''4 b'8 cis''8 d''8 e''8 | fis''2 cis''4 | \break
  d''8 e''8 fis''8 g''8 a''8 b''8 | cis'''4 ais''4 fis''4 | b''8 a''8 g''8 fis''8 e''8 d''8 | cis''4 fis''4 ais'4 | \break
  b'4 d''8 e''8 fis''4 | g''4 b''8 a''8 g''8 fis''8 | e''8 g''8 fis''8 d''8 e''8 cis''8 | d''2. |
  \bar "|."
}
\layout { }
}
