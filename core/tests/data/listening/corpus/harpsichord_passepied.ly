\version "2.24.0"
% A two-page passepied for harpsichord in 3/4 in D major, in chords under
% a melody on one staff, F-sharp 3 to D6, fast.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key d \major
  <d' fis' a'>4 d''8 e''8 fis''4 | <cis' e' a'>4 a''4 e''4 | <d' fis' b'>4 b''8 a''8 g''8 fis''8 | <a cis' e'>2 a'4 | \break
  <b d' fis'>4 fis''8 g''8 a''4 | <g b d'>4 b''4 g''4 | <a cis' e'>4 e''8 fis''8 g''8 e''8 | <a d' fis'>2. | \break
  <fis a d'>4 a'8 b'8 cis''4 | <g b e'>4 d''8 cis''8 b'4 | <a cis' e'>4 e''8 d''8 cis''8 b'8 | <a cis' e'>2 cis''4 | \pageBreak
  <d' fis' a'>4 a''8 g''8 fis''4 | <b d' g'>4 g''8 fis''8 e''4 | <cis' e' a'>4 a''4 cis'''4 | <d' fis' a'>2 d'''4 | \break
  <b d' g'>4 b''8 a''8 g''4 | <a cis' fis'>4 fis''8 e''8 d''4 | <g b e'>4 e''8 fis''8 g''8 e''8 | <a cis' e'>2 a'4 | \break
  <d' fis' b'>4 b'8 cis''8 d''4 | <b d' g'>4 g''8 fis''8 e''4 | <a cis' g'>4 e''8 d''8 cis''8 e''8 | <fis a d'>2. |
  \bar "|."
}
\layout { }
}
