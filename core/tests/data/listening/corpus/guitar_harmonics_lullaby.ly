\version "2.24.0"
% A two-page lullaby for guitar harmonics in 12/8 in D major, rocking in
% quarters and eighths, E4 to B5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 12/8 \key d \major
  a'4 d''8 fis''4 e''8 d''4 a'8 b'4 cis''8 | d''4. fis''4 a''8 g''4 fis''8 e''4. | fis''4 d''8 a'4 d''8 g''4 fis''8 e''4 d''8 | \break
  cis''4. e''4. a'4 b'8 cis''4 e''8 | d''4 fis''8 a''4 fis''8 g''4 e''8 cis''4 a'8 | b'4 d''8 g''4 b''8 a''4 fis''8 d''4 e''8 | \break
  fis''4 e''8 d''4 cis''8 b'4 a'8 g'4 fis'8 | e'4 a'8 cis''4 e''8 g''4 fis''8 e''4 cis''8 | d''4. a'4. fis'4. a'4. | \pageBreak
  b'4 d''8 fis''4 b''8 a''4 fis''8 d''4 b'8 | g'4 b'8 e''4 g''8 fis''4 e''8 d''4 cis''8 | d''4 fis''8 a''4 fis''8 e''4 cis''8 a'4. | \break
  a''4 g''8 fis''4 e''8 d''4 e''8 fis''4 d''8 | g''4. e''4 cis''8 d''4 b'8 cis''4 a'8 | b'4 g'8 e'4 g'8 b'4 e''8 d''4 cis''8 | \break
  d''4 a'8 fis'4 a'8 d''4 fis''8 a''4. | g''4 e''8 cis''4 e''8 a''4 g''8 e''4 cis''8 | d''4. a'4. fis''4. d''4. |
  \bar "|."
}
\layout { }
}
