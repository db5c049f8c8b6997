\version "2.24.0"
% A two-page offertory for church organ in 4/4 in D major, in four-part
% chords on one staff, F-sharp 3 to D5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  <d' fis' a' d''>2 <d' g' b' d''>4 <cis' e' a' cis''>4 | <d' fis' a' d''>2 <b d' g' b'>2 | <g b e' g'>4 <a cis' e' a'>4 <b d' fis' b'>4 <a cis' e' a'>4 | <a d' fis' a'>1 | \break
  <b d' fis' b'>2 <a cis' fis' a'>4 <b d' g' b'>4 | <cis' e' a' cis''>2 <a d' fis' a'>2 | <b e' g' b'>4 <a cis' e' a'>4 <g b e' g'>4 <a cis' e' g'>4 | <a cis' e' a'>1 | \break
  <fis a d' fis'>2 <g b d' g'>4 <a cis' e' a'>4 | <b d' fis' b'>2 <g b e' g'>2 | <a d' fis' a'>4 <g b e' g'>4 <e a cis' e'>4 <e g cis' e'>4 | <fis a d' fis'>1 | \pageBreak
  <a d' fis' a'>2 <b d' g' b'>4 <cis' e' a' cis''>4 | <d' fis' a' d''>2 <cis' e' a' cis''>2 | <b d' g' b'>4 <a d' fis' a'>4 <g b e' g'>4 <a cis' e' a'>4 | <fis a d' fis'>1 | \break
  <g b d' g'>2 <a cis' e' a'>4 <b d' fis' b'>4 | <g b e' g'>2 <a cis' fis' a'>2 | <b d' fis' b'>4 <a cis' e' a'>4 <b e' g' b'>4 <a cis' e' a'>4 | <a cis' e' a'>1 | \break
  <d' fis' a' d''>2 <b d' g' b'>4 <g b e' g'>4 | <fis a d' fis'>2 <b d' g' b'>2 | <a d' fis' a'>4 <g b e' b'>4 <a cis' e' a'>4 <a cis' e' g'>4 | <a d' fis' d''>1 |
  \bar "|."
}
\layout { }
}
