\version "2.24.0"
% A two-page chorale for choir on "aah" in 4/4 in G major, a hymn in
% four-part chords on one staff, C3 to D5; its first page closes on a
% chord sung twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  <g b d' g'>4 <g c' e' g'>4 <fis a d' a'>4 <g b d' b'>4 | <e g c' c''>4 <d g b b'>4 <d fis a a'>2 | <g b d' b'>4 <a c' e' c''>4 <b d' g' d''>4 <c' e' g' c''>4 | <fis a d' a'>1 | \break
  <g b d' b'>4 <g b e' b'>4 <a c' e' c''>4 <a c' fis' c''>4 | <b d' g' d''>4 <c' e' g' c''>4 <b d' g' b'>2 | <e g c' g'>4 <e a c' a'>4 <d g b b'>4 <d fis c' a'>4 | <g b d' g'>1 | \break
  <c e g e'>4 <d fis a d'>4 <e g b e'>4 <g b d' g'>4 | <a c' e' a'>4 <g b e' g'>4 <fis a d' fis'>2 | <g b d' g'>4 <e g c' g'>4 <d g b g'>4 <d fis a fis'>4 | <g b d' g'>2 <g b d' g'>2 | \pageBreak
  <g b d' b'>4 <a c' e' c''>4 <b d' g' d''>4 <b d' g' b'>4 | <c' e' g' c''>4 <a c' fis' c''>4 <b d' g' b'>2 | <a c' e' a'>4 <g b e' g'>4 <fis a d' fis'>4 <e g b e'>4 | <d fis a d'>1 | \break
  <d g b d'>4 <e g c' e'>4 <fis a d' fis'>4 <g b d' g'>4 | <a c' e' a'>4 <b d' g' b'>4 <a c' fis' a'>2 | <g b d' b'>4 <e g c' c''>4 <g b d' d''>4 <c e g c''>4 | <d fis a a'>1 | \break
  <g b d' b'>4 <g c' e' c''>4 <fis a d' d''>4 <g b d' b'>4 | <e g c' c''>4 <e g c' a'>4 <d g b g'>2 | <c e g e'>4 <d fis a d'>4 <d fis c' a'>2 | <g b d' g'>1 |
  \bar "|."
}
\layout { }
}
