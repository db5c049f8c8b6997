\version "2.24.0"
% A two-page scherzino for vibraphone in 4/4 in D major, D4 to A5, leaping
% from D4 to F-sharp 5 near its first page's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  fis'8 a'8 d''4 cis''8 b'8 a'4 | b'8 cis''8 d''8 e''8 fis''4 d''4 | g''8 fis''8 e''8 d''8 cis''4 a'4 | b'2 a'2 | \break
  d''8 e''8 fis''4 e''8 d''8 cis''4 | b'8 a'8 g'8 b'8 e''4 cis''4 | d''8 cis''8 b'8 a'8 g'4 fis'4 | e'2 r2 | \break
  a'8 b'8 cis''4 d''8 e''8 fis''4 | g''8 fis''8 e''8 d''8 b'4 g'4 | g''8 fis''8 e''8 d''8 cis''4 d'4 | fis''2 a'2 | \pageBreak
  b'8 cis''8 d''4 e''8 fis''8 g''4 | fis''8 e''8 d''8 cis''8 b'4 fis'4 | g'8 a'8 b'8 cis''8 d''4 b'4 | cis''2 a'2 | \break
  d''8 fis''8 a''4 g''8 fis''8 e''4 | fis''8 d''8 b'8 d''8 g''4 e''4 | cis''8 e''8 a'8 cis''8 fis''4 e''4 | d''2 r2 | \break
  fis''8 e''8 d''8 cis''8 b'4 d''4 | g'8 b'8 e''8 g''8 fis''4 a'4 | b'8 g'8 e'8 g'8 a'4 cis''4 | d''1 |
  \bar "|."
}
\layout { }
}
