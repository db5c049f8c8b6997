\version "2.24.0"
% A two-page march for bassoon in 4/4 in B-flat major, in bass clef,
% B-flat 1 to F4, leaping from B-flat 1 to D3 near its first page's
% end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key bes \major
  bes,4 d8 f8 bes4 f4 | g4 es8 c8 f2 | d4 f8 bes8 c'4 a4 | bes2 r2 | \break
  f4 a8 c'8 f'4 c'4 | d'4 bes8 g8 c'2 | a4 f8 c8 d4 e4 | f2 r2 | \break
  bes4 a8 g8 f4 es4 | d4 f8 bes8 a4 g4 | g4 es4 bes,,4 d4 | f2 bes,2 | \pageBreak
  d4 f8 bes8 d'4 bes4 | c'4 a8 f8 es'2 | d'4 bes8 f8 g4 a4 | bes2 r2 | \break
  es4 g8 bes8 es'4 d'4 | c'4 bes8 a8 g2 | f4 a8 c'8 es'4 c'4 | d'2 bes2 | \break
  g4 es8 c8 f4 a,4 | bes,4 d8 f8 bes4 c'4 | d'4 c'8 bes8 f4 a,4 | bes,1 |
  \bar "|."
}
\layout { }
}
