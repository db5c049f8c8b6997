\version "2.24.0"
% A two-page bourree for violin in 4/4 in D major, fast, D4 to B5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  d''4 a'8 b'8 cis''4 d''4 | e''4 fis''8 g''8 fis''4 e''4 | d''4 b'4 g'4 b'4 | a'2 fis'2 | \break
  g'4 b'8 a'8 g'4 e''4 | fis''4 d''8 e''8 fis''4 a''4 | g''4 e''4 cis''4 e''4 | d''2 a'2 | \break
  b'4 d''8 cis''8 b'4 g''4 | fis''4 d''4 a'4 fis'4 | g'4 b'4 e''4 cis''4 | d''2 d'2 | \pageBreak
  a'4 cis''8 e''8 a''4 e''4 | fis''4 d''8 fis''8 b''4 fis''4 | g''4 e''4 cis''4 a'4 | e''2 a'2 | \break
  d''4 fis''8 e''8 d''4 b'4 | cis''4 e''8 d''8 cis''4 a'4 | b'4 g'4 e'4 g'4 | fis'2 a'2 | \break
  d''4 a'8 b'8 cis''4 d''4 | e''4 g''4 fis''4 e''4 | d''4 b'4 a'4 cis''4 | d''1 |
  \bar "|."
}
\layout { }
}
