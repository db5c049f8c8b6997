\version "2.24.0"
% A two-page viola song in 3/4, alto clef, in the instrument's low and
% middle range; its first page ends on A3 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef alto \time 3/4 \key d \minor
  d4 f a | d'2 c'4 | bes4 a g | a2. | \break
  f4 g a | bes2 g4 | e4 f g | a2. | \break
  d'4 c' bes | a2 g4 | f4 e d | e4 a a | \pageBreak
  d'4 e' f' | e'2 d'4 | cis'4 d' e' | a2. | \break
  bes4 a g | f2 e4 | d4 e f | g2. | \break
  a4 bes g | f2 e4 | d4 cis e | d2. |
  \bar "|."
}
\layout { }
}
