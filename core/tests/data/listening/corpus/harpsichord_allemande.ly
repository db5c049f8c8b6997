\version "2.24.0"
% A two-page allemande for harpsichord in 4/4 in D major, in chords under a
% melody on one staff, D3 to B5; near its first page's end a bar is
% followed by one that begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  <d fis a d'>4 fis''8 e''8 d''4 a'4 | <b d' g'>4 b'8 cis''8 d''4 g''4 | <a cis' e'>4 e''8 fis''8 g''4 e''4 | <d fis a fis'>2 <a cis' e'>2 | \break
  <b d' fis'>4 d''8 cis''8 b'4 fis''4 | <g b e'>4 e''8 fis''8 g''4 b'4 | <a cis' e'>4 a''8 g''8 fis''4 e''4 | <fis a d'>2 r2 | \break
  <g b d'>4 g''8 fis''8 e''4 d''4 | <fis a d'>4 fis''8 e''8 d''4 a'4 | <fis a d'>4 fis''8 e''8 d''4 cis''4 | <e gis b>2 <a cis' e'>2 | \pageBreak
  <a cis' e'>4 e''8 fis''8 g''4 a''4 | <fis a d'>4 fis''8 g''8 a''4 d''4 | <g b e'>4 g''8 fis''8 e''4 d''4 | <a cis' e'>2 <a cis' g'>2 | \break
  <fis a d'>4 a''8 fis''8 d''4 fis''4 | <g b e'>4 b''8 g''8 e''4 g''4 | <e a cis'>4 a''8 g''8 fis''4 e''4 | <fis a d'>2 <fis a d'>2 | \break
  <b d' fis'>4 b'8 cis''8 d''4 b'4 | <g b e'>4 e''8 d''8 cis''4 e''4 | <a d' fis'>4 d''4 <a cis' g'>4 cis''4 | <d fis a d'>1 |
  \bar "|."
}
\layout { }
}
