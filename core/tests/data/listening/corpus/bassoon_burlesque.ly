\version "2.24.0"
% A two-page burlesque for bassoon in 2/4 in F major, in bass clef, A2 to
% F4; near its first page's end a bar is followed by one that begins the
% same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 2/4 \key f \major
  f8 a8 c'8 a8 | bes8 g8 e8 c8 | f8 e8 f8 g8 | a4 f4 | \break
  c'8 bes8 a8 g8 | f8 a8 d'8 c'8 | bes8 g8 e8 g8 | f4 r4 | \break
  a8 c'8 f'8 c'8 | a8 c'8 e'8 c'8 | d'8 bes8 g8 e8 | c4 r4 | \pageBreak
  c8 e8 g8 bes8 | a8 f8 c8 f8 | d8 f8 bes8 d'8 | c'4 a4 | \break
  bes8 a8 g8 f8 | e8 g8 c'8 bes8 | a8 f8 g8 e8 | f4 c4 | \break
  f8 a8 c'8 f'8 | e'8 c'8 g8 e8 | f8 c8 a,8 c8 | f4 r4 |
  \bar "|."
}
\layout { }
}
