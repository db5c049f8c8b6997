\version "2.24.0"
% A two-page rigaudon for bassoon in 2/4 in F major, in bass clef, F2 to
% F4, in eighths; near its first page's end a bar is followed by one that
% begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 2/4 \key f \major
  f8 a8 c'8 a8 | bes8 g8 e8 c8 | f8 g8 a8 bes8 | c'4 c4 | \break
  a,8 c8 f8 a8 | g8 e8 c8 e8 | f8 d8 bes,8 d8 | c4 r4 | \break
  c8 e8 g8 c'8 | bes8 g8 e8 g8 | a8 f8 c8 f8 | d8 f8 bes4 | \break
  a8 c'8 f8 a8 | a8 c'8 g8 e8 | f8 d8 c8 bes,8 | a,4 f,4 | \pageBreak
  c'8 bes8 a8 g8 | f8 a8 c'8 f'8 | e'8 c'8 g8 e8 | f4 c4 | \break
  d8 f8 bes8 d'8 | c'8 a8 f8 a8 | g8 bes8 e8 g8 | f4 r4 | \break
  bes,8 d8 f8 bes8 | a8 f8 c8 a,8 | g,8 bes,8 e8 g8 | c4 e4 | \break
  f8 a8 c'8 a8 | bes8 g8 e8 c8 | f8 c8 a,8 c8 | f,2 |
  \bar "|."
}
\layout { }
}
