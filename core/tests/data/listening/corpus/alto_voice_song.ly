\version "2.24.0"
% A two-page song for an alto voice in 4/4 in D minor, low in the voice,
% G3 to C5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \minor
  a4 d'4 f'4 e'8 d'8 | cis'4 e'4 a2 | bes4 d'4 g'4 f'8 e'8 | f'2. r4 | \break
  f'4 a'4 g'4 f'4 | e'4 g'4 c'2 | d'4 f'8 e'8 d'4 c'4 | bes2 a2 | \break
  d'4 e'4 f'4 g'4 | a'2 bes'4 a'4 | g'4 f'4 e'4 cis'4 | d'1 | \pageBreak
  f'4 e'4 d'4 c'4 | bes4 c'4 d'2 | g4 bes4 d'4 c'4 | a2. r4 | \break
  d'4 f'4 a'4 c''4 | bes'4 a'8 g'8 f'2 | g'4 e'4 c'4 e'4 | f'2 a2 | \break
  d'4 f'8 g'8 a'4 f'4 | e'4 d'4 cis'2 | d'4 bes4 a4 cis'4 | d'1 |
  \bar "|."
}
\layout { }
}
