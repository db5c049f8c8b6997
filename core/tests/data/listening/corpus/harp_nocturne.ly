\version "2.24.0"
% A two-page nocturne for harp in 4/4 in D major, in chords under a melody
% on one staff, D3 to E5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  <d' fis' a'>2 <a cis' e' g'>2 | <d' fis' d''>4 cis''4 b'4 a'4 | <g b d' g'>2 <a cis' e' a'>2 | <d' fis' a'>1 | \break
  <b d' fis' b'>2 <fis a cis' fis'>2 | <g b d' g'>4 a'4 b'4 d''4 | <e g cis' e'>2 <a cis' e' g'>2 | <d' fis' a'>2. r4 | \break
  <fis a d' a'>2 <g b d' b'>2 | <a cis' e' cis''>4 d''4 e''4 cis''4 | <b d' fis' d''>2 <e g b e'>2 | <a cis' e' a'>1 | \pageBreak
  <a d' fis'>4 a'4 <g b e'>4 g'4 | <fis a d'>4 fis'4 <e a cis'>4 e'4 | <d fis b d'>2 <g b e' g'>2 | <a cis' e' a'>1 | \break
  <d' fis' a' d''>2 <cis' e' a' cis''>2 | <b d' g' b'>2 <a d' fis' a'>2 | <g b e' g'>4 fis'4 e'4 d'4 | <a cis' e'>2. r4 | \break
  <d fis a d'>2 <b d' fis'>2 | <g b d' g'>2 <e g cis' e'>2 | <a cis' e' g'>2 <a cis' e' a'>2 | <d fis a d'>1 |
  \bar "|."
}
\layout { }
}
