\version "2.24.0"
% A two-page polonaise for flute in 3/4 in D major, E4 to D6, whose first
% page closes on A4 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key d \major
  d''8 fis''16 e''16 d''8 a'8 d''8 fis''8 | a''4 g''8 fis''8 e''8 d''8 | cis''8 e''16 d''16 cis''8 a'8 cis''8 e''8 | d''4 a'4 r4 | \break
  b'8 d''16 cis''16 b'8 fis'8 b'8 d''8 | g''4 fis''8 e''8 d''8 cis''8 | d''8 b'8 a'8 g'8 fis'8 e'8 | a'4 cis''4 e''4 | \break
  fis''8 a''16 g''16 fis''8 d''8 fis''8 a''8 | b''4 a''8 g''8 fis''8 e''8 | d''8 fis''8 e''8 d''8 cis''8 b'8 | a'4 a'4 a'4 | \pageBreak
  d'''8 cis'''16 b''16 a''8 fis''8 d''8 a'8 | b'4 d''8 fis''8 b''8 a''8 | g''8 e''16 fis''16 g''8 b''8 a''8 g''8 | fis''4 d''4 r4 | \break
  e''8 g''16 fis''16 e''8 cis''8 e''8 g''8 | fis''4 a''4 d'''4 | cis'''8 b''8 a''8 g''8 fis''8 e''8 | fis''2 r4 | \break
  d''8 fis''16 e''16 d''8 a'8 d''8 fis''8 | a''4 b''8 a''8 g''8 fis''8 | e''8 g''8 fis''8 e''8 d''8 cis''8 | d''2 r4 |
  \bar "|."
}
\layout { }
}
