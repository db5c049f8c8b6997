\version "2.24.0"
% A two-page reel for violin in 2/2 in D major, A3 to A5, fast, in running
% eighths across the strings.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/2 \key d \major
  d'8 fis'8 a'8 fis'8 d''8 a'8 fis'8 a'8 | g'8 b'8 d''8 b'8 g''8 d''8 b'8 g'8 | fis'8 a'8 d''8 a'8 fis'8 d'8 e'8 fis'8 | g'8 e'8 cis'8 e'8 a4 a'4 | \break
  d'8 fis'8 a'8 d''8 fis''8 e''8 d''8 cis''8 | b'8 g'8 b'8 d''8 g''8 fis''8 e''8 d''8 | cis''8 e''8 a''8 e''8 cis''8 a'8 b'8 cis''8 | d''4 a'8 fis'8 d'2 | \break
  b8 d'8 g'8 b'8 d''8 b'8 g'8 d'8 | a8 cis'8 e'8 a'8 cis''8 a'8 e'8 cis'8 | d'8 e'8 fis'8 g'8 a'8 b'8 cis''8 d''8 | e''8 cis''8 a'8 b'8 cis''4 a'4 | \pageBreak
  a'8 d''8 fis''8 d''8 a'8 d''8 fis''8 a''8 | g''8 fis''8 e''8 d''8 cis''8 b'8 a'8 g'8 | fis'8 a'8 d''8 fis''8 e''8 d''8 cis''8 b'8 | a'8 b'8 cis''8 d''8 e''2 | \break
  fis''8 e''8 d''8 cis''8 b'8 a'8 g'8 fis'8 | e'8 g'8 b'8 e''8 g''8 e''8 b'8 g'8 | fis'8 a'8 d''8 a'8 g'8 b'8 e''8 b'8 | a'8 cis''8 e''8 cis''8 a'2 | \break
  d''8 a'8 fis'8 a'8 d''8 fis''8 a''8 fis''8 | g''8 e''8 cis''8 a'8 b'8 g'8 e'8 cis'8 | d'8 fis'8 a'8 d''8 cis''8 e''8 g''8 e''8 | d''2 d'2 |
  \bar "|."
}
\layout { }
}
