\version "2.24.0"
% A two-page aria for trombone in 4/4 in E-flat major, in bass clef,
% B-flat 2 to F4; near its first page's end it leaps from B-flat 2 up to
% E-flat 4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key ees \major
  ees4 g4 bes4 ees'4 | d'4 c'8 bes8 aes4 g4 | f4 g4 aes4 c'4 | bes2. r4 | \break
  g4 bes4 ees'4 f'4 | ees'4 d'8 c'8 bes4 aes4 | g4 f4 ees4 d4 | ees2. r4 | \break
  c'4 d'4 ees'4 c'4 | bes4 aes8 g8 f4 bes4 | aes4 f4 d4 bes,4 | ees'2. r4 | \pageBreak
  d'4 c'8 bes8 c'4 aes4 | g4 bes4 ees'4 d'4 | c'4 bes4 aes4 f4 | g2. r4 | \break
  aes4 c'4 f'4 ees'4 | d'4 bes4 f4 aes4 | g4 ees4 c4 g4 | f2. r4 | \break
  bes,4 d4 f4 bes4 | c'4 aes4 f4 d4 | ees4 g4 f4 d4 | ees1 |
  \bar "|."
}
\layout { }
}
