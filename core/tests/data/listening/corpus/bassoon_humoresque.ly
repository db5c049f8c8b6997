\version "2.24.0"
% A two-page humoresque for bassoon in 4/4 in B-flat major, bass clef,
% B-flat 2 to F4; near its first page's end it leaps from F4 down to E-flat 3.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key bes \major
  bes,4 d4 f4 bes4 | a8 bes8 c'8 a8 f4 r4 | g4 ees'4 d'4 c'4 | bes2 f2 | \break
  d4 f8 g8 a4 bes4 | c'8 d'8 ees'8 c'8 a4 f4 | g8 a8 bes8 g8 c'4 e4 | f2. r4 | \break
  bes4 d'4 f'4 d'4 | ees'8 d'8 c'8 bes8 a4 g4 | f'4 ees4 d4 c4 | bes,1 | \pageBreak
  f4 g8 a8 bes4 c'4 | d'8 c'8 bes8 a8 g4 f4 | ees4 g4 c'4 ees'4 | d'2 bes2 | \break
  g4 bes4 d'4 g4 | a4 c'4 ees'4 a4 | bes8 c'8 d'8 bes8 f4 a4 | bes2. r4 | \break
  d'4 bes4 f4 d4 | ees8 f8 g8 a8 bes4 g4 | f4 c'4 a4 f4 | bes,2. r4 |
  \bar "|."
}
\layout { }
}
