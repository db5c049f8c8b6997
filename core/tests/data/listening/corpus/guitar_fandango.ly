\version "2.24.0"
% A two-page fandango for nylon-string guitar in 3/4 in E minor, a bass and
% chords under a melody, written as it sounds, E2 to E5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key e \minor
  e,4 <g b e'>4 <g b g'>4 | a,4 <a c' e'>4 <a c' a'>4 | b,4 <a b dis'>4 <a b fis'>4 | <e g b e'>2. | \break
  c4 <g c' e'>4 g'8 e'8 | d4 <fis a d'>4 a'8 fis'8 | g,4 <g b d'>4 <g b g'>4 | <b, dis fis b>2. | \break
  e4 <g b e'>4 e''8 b'8 | a,4 <a c' e'>4 c''8 a'8 | b,4 <a b dis'>4 fis'8 dis'8 | <e g b e'>2. | \pageBreak
  g,4 <d g b>4 <d g d'>4 | d4 <fis a c'>4 <fis a d'>4 | c4 <e g c'>4 <e g e'>4 | <b, dis a b>2. | \break
  a,4 <c e a>4 <c e c'>4 | e,4 <e g b>4 <e g e'>4 | fis,4 <fis a c'>4 a'8 fis'8 | <b, dis fis b>2. | \break
  e4 <g b e'>4 <g b g'>4 | c4 <e g c'>4 <e a c'>4 | b,4 <dis fis a b>4 <dis fis b>4 | <e, b, e g b e'>2. |
  \bar "|."
}
\layout { }
\midi { }
}
