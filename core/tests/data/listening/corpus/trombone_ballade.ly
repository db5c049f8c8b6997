\version "2.24.0"
% A two-page ballade for trombone in 4/4 in B-flat major, in bass clef, A2
% to F4; near its first page's end it leaps from F4 down to B-flat 2.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key bes \major
  bes,4 d4 f4 bes4 | a4 g8 f8 ees4 d4 | c4 d4 ees4 g4 | f2. r4 | \break
  d4 f4 bes4 d'4 | c'4 bes8 a8 g4 f4 | ees4 g4 c'4 a4 | bes2. r4 | \break
  d'4 c'8 bes8 a4 g4 | f4 a4 c'4 ees'4 | d'4 f'4 bes,4 d4 | c2 f2 | \pageBreak
  f4 a4 c'4 f'4 | ees'4 d'8 c'8 bes4 a4 | g4 bes4 ees'4 c'4 | d'2. r4 | \break
  bes4 g4 ees4 g4 | c'4 a4 f4 a4 | d'4 c'8 bes8 a4 c'4 | bes2 f2 | \break
  g4 ees4 c4 ees4 | f4 d4 bes,4 d4 | ees4 c4 f4 a,4 | bes,1 |
  \bar "|."
}
\layout { }
}
