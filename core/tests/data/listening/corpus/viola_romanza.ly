\version "2.24.0"
% A two-page romanza for viola in 3/4 in D minor, in alto clef, slow, C-sharp 3
% to A4; its first page closes on A4 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef alto \time 3/4 \key d \minor
  d4 f4 a4 | d'2 c'4 | bes4 a4 g4 | a2. | \break
  f4 g4 a4 | bes4 c'4 d'4 | e'4 d'4 cis'4 | d'2. | \break
  d'4 e'4 f'4 | g'2 f'4 | e'8 d'8 cis'4 e'4 | a'2. | \pageBreak
  a'4 g'4 f'4 | e'2 d'4 | c'4 bes4 a4 | g2 a4 | \break
  bes4 a4 g4 | f4 e4 d4 | e4 f4 g4 | a2. | \break
  d'4 a4 f4 | g4 e4 cis4 | d4 e4 cis4 | d2. |
  \bar "|."
}
\layout { }
}
