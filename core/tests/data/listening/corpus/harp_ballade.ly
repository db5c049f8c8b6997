\version "2.24.0"
% A two-page ballade for harp in 4/4 in D major, in chords under a melody
% on one staff, D3 to E5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  <d fis a d'>2 fis'4 a'4 | <g b d' g'>2 b'4 a'4 | <a cis' e' a'>4 e'4 <fis a d' fis'>4 d'4 | <a cis' e'>1 | \break
  <b d' fis'>2 d''4 cis''4 | <g b d' b'>2 a'4 g'4 | <d fis a fis'>4 a'4 <e g b e'>4 g'4 | <a cis' e' a'>1 | \break
  <d' fis' a' d''>2 cis''4 b'4 | <g b e' b'>2 a'4 g'4 | <a cis' g'>4 e'4 <a cis' e' a'>4 cis''4 | <d fis a d'>1 | \pageBreak
  <g b d' g'>2 a'4 b'4 | <fis a d' a'>2 fis'4 d'4 | <e g b e'>4 fis'4 <a cis' e' g'>4 e'4 | <d fis a fis'>1 | \break
  <b d' fis' b'>2 cis''4 d''4 | <e g cis' e''>2 d''4 cis''4 | <fis a d' b'>4 a'4 <g b e' g'>4 b'4 | <a cis' e' a'>1 | \break
  <d fis a d''>2 a'4 fis'4 | <g b d' g'>2 b'4 g'4 | <a cis' e' g'>4 e'4 <a cis' g' cis''>4 e''4 | <d fis a d'>1 |
  \bar "|."
}
\layout { }
}
