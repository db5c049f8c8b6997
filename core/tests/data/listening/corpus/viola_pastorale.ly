\version "2.24.0"
% A two-page pastorale for viola in 4/4 in D major, in alto clef, D3 to
% E5, leaping from D4 to E5 near its first page's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef alto \time 4/4 \key d \major
  d4 fis8 a8 d'4 a4 | b4 g8 b8 e'2 | cis'4 e'8 a'8 g'4 e'4 | fis'1 | \break
  a'4 fis'8 d'8 e'4 cis'4 | d'4 b8 g8 a2 | b4 d'8 g'8 fis'4 e'4 | a1 | \break
  g4 b8 d'8 g'4 fis'4 | e'4 cis'8 a8 e'4 g'4 | fis'4 a'8 fis'8 d'4 e''4 | d''2 a'2 | \pageBreak
  b'4 g'8 e'8 cis'4 a4 | d'4 fis'8 a'8 d''4 cis''4 | b'4 g'4 e'4 cis'4 | d'1 | \break
  fis4 a8 d'8 fis'4 d'4 | g4 b8 e'8 g'4 e'4 | a4 cis'8 e'8 a'4 g'4 | fis'2 e'2 | \break
  d'4 fis'8 a'8 b'4 g'4 | e'4 g'8 b'8 a'4 fis'4 | g'4 e'4 cis'4 e'4 | d'1 |
  \bar "|."
}
\layout { }
\midi { }
}
