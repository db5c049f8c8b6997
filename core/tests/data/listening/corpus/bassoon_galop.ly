\version "2.24.0"
% A two-page galop for bassoon in 2/4 in F major, fast, bass clef, F2 to
% F4, in running eighths.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 2/4 \key f \major
  f8 a8 c'8 a8 | f4 c4 | g8 bes8 d'8 bes8 | g4 c4 | a8 c'8 f'8 c'8 | d'8 c'8 bes8 a8 | \break
  g8 a16 bes16 c'8 e8 | f4 f,4 | c8 e8 g8 c'8 | bes8 g8 e8 c8 | f8 a8 c'8 f'8 | e'4 c'4 | \break
  d'8 bes8 g8 d8 | c8 e8 g8 bes8 | a8 g8 f8 e8 | d8 e16 f16 g8 a8 | bes8 a8 g8 e8 | f2 | \pageBreak
  a8 bes8 c'8 d'8 | c'8 a8 f8 a8 | bes8 c'8 d'8 e'8 | f'4 c'4 | d'8 c'8 bes8 a8 | g8 f8 e8 d8 | \break
  c8 e8 g8 c'8 | a8 f8 c8 f8 | bes,8 d8 f8 bes8 | a8 c'8 f'8 a8 | g8 bes8 e'8 g8 | f4 a4 | \break
  c'8 bes8 a8 g8 | f8 e8 d8 c8 | bes,8 d8 g8 bes8 | a8 f8 c'8 a8 | g8 c8 e8 g8 | f4 f,4 |
  \bar "|."
}
\layout { }
}
