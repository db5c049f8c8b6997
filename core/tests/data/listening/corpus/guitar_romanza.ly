\version "2.24.0"
% A two-page romanza for nylon-string guitar in 3/4 in E minor, a bass and
% chords under a melody, written as it sounds, A2 to A4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key e \minor
  e4 <g b>4 <g b>4 | b,4 <fis a>4 <fis a>4 | e4 <g b e'>4 g'4 | <b dis' fis'>2. | \break
  a,4 <e a c'>4 e'4 | e4 <g b e'>4 b4 | <fis a c'>4 b4 a4 | <e g b>2. | \break
  c4 <e g c'>4 e'4 | d4 <fis a d'>4 fis'4 | b,4 <dis fis b>4 a4 | <e g b>2. | \pageBreak
  g4 <b d'>4 g'4 | d4 <a c' fis'>4 d'4 | e4 <g b g'>4 fis'4 | <c' e'>2. | \break
  a4 <c' e' a'>4 g'4 | fis4 <a c' fis'>4 e'4 | b,4 <fis a dis'>4 b4 | <e g b e'>2. | \break
  c4 <e g e'>4 c'4 | a,4 <e a c'>4 a4 | b,4 <dis fis a>4 fis4 | <e g b e'>2. |
  \bar "|."
}
\layout { }
}
