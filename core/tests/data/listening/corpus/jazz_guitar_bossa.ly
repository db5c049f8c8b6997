\version "2.24.0"
% A two-page bossa for jazz guitar in 4/4 in C major, written an octave
% above sounding, chords under a melody, E3 to C5 as written.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key c \major
  <f a c'>4 a'4 f'4 d'4 | <f b d'>2 e'4 f'4 | <e g b>4 e'4 g'4 b'4 | <e g c'>2 g'2 | \break
  <g cis' e'>4 e'4 a'4 g'4 | <f a c'>2 a'4 f'4 | <f b d'>4 d'4 g'4 f'4 | <e g b e'>1 | \break
  <g bes e'>4 g'4 bes'4 c''4 | <f a e'>2 c''4 a'4 | <f a c'>4 f'4 <f b d'>4 d'4 | <e g c' e'>1 | \pageBreak
  <f a e'>4 c''4 a'4 f'4 | <e g d'>2 b'4 g'4 | <g c' e'>4 e'4 c'4 a4 | <f a c'>2 f'2 | \break
  <f b d'>4 d'4 f'4 a'4 | <e g b>2 g'4 e'4 | <f a e'>4 a'4 <fis a e'>4 c''4 | <g b d'>2 <f b d'>2 | \break
  <e g b>4 e'4 g'4 b'4 | <g c' e'>2 e'4 c'4 | <f a c'>4 a'4 <f b d'>4 g'4 | <e g c' e'>1 |
  \bar "|."
}
\layout { }
}
