\version "2.24.0"
% A two-page lullaby for harp in 3/4 in D major, in chords under a melody
% on one staff, F-sharp 3 to F-sharp 5; its first page closes on a chord
% held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key d \major
  <d' fis' a'>2 d''4 | <a cis' e' a'>2 cis''4 | <b d' fis' b'>2 a'4 | <fis a d' fis'>2. | \break
  <g b d' g'>2 b'4 | <fis a d' a'>2 fis'4 | <e g b e'>2 g'4 | <a cis' e' a'>2. | \break
  <d' fis' a' d''>2 e''4 | <b d' g' fis''>2 e''4 | <a cis' e' d''>4 cis''4 b'4 | <a cis' e' a'>2. | \pageBreak
  <d' fis' a'>2 fis''4 | <cis' e' a' e''>2 d''4 | <b d' g' d''>2 b'4 | <a d' fis' a'>2. | \break
  <g b e' g'>2 b'4 | <a d' fis' a'>2 d''4 | <g b e' cis''>4 b'4 a'4 | <a cis' e' a'>2. | \break
  <fis a d' fis'>2 a'4 | <g b d' b'>2 g'4 | <a cis' e' g'>4 e'4 cis'4 | <d' fis' a' d''>2. |
  \bar "|."
}
\layout { }
}
