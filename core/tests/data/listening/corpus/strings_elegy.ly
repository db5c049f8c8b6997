\version "2.24.0"
% A two-page elegy for string ensemble in 4/4 in E minor, in four-part
% chords on one staff, A2 to C5; its first page closes on a B major chord
% held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key e \minor
  <e g b e'>2 <e g c' e'>4 <dis fis b dis'>4 | <e g b e'>2 <g b e' g'>2 | <a c' e' a'>4 <g b e' g'>4 <fis a d' fis'>4 <e a c' e'>4 | <dis fis b dis'>1 | \break
  <e g b e'>4 <fis a c' fis'>4 <g b e' g'>4 <a c' e' a'>4 | <b d' g' b'>2 <a d' fis' a'>2 | <g b e' g'>4 <fis a d' fis'>4 <e g c' e'>4 <d fis a d'>4 | <d g b d'>1 | \break
  <c e g c'>2 <d fis a d'>2 | <e g b e'>2 <c e a c'>2 | <a, c fis a>4 <b, dis fis b>4 <c e g c'>4 <b, dis fis a>4 | <b, dis fis b>1 | \pageBreak
  <e g b e'>2 <g b e' g'>4 <fis b dis' fis'>4 | <e g c' e'>2 <a c' e' a'>2 | <g b d' g'>4 <fis a d' fis'>4 <e g b e'>4 <d g b d'>4 | <c e a c'>1 | \break
  <a c' e' a'>4 <b d' g' b'>4 <c' e' g' c''>4 <b dis' fis' b'>4 | <a c' e' a'>2 <g b e' g'>2 | <fis a d' fis'>4 <e g b e'>4 <fis a c' fis'>4 <dis fis b dis'>4 | <e g b e'>1 | \break
  <c e g c'>2 <a, c e a>2 | <b, e g b>2 <b, dis fis b>2 | <c e g c'>4 <a, c e a>4 <b, dis fis b>4 <b, dis fis a>4 | <e g b e'>1 |
  \bar "|."
}
\layout { }
}
