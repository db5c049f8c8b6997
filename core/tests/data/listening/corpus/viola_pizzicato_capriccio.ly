\version "2.24.0"
% A two-page capriccio for viola in 2/4 in D major, in alto clef, played
% pizzicato, D3 to A4, fast, where a bar near the end of its first page is
% followed by one that begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef alto \time 2/4 \key d \major
  d8 fis8 a8 d'8 | a4 fis4 | g8 b8 d'8 g'8 | fis'4 d'4 | \break
  e'8 cis'8 a8 cis'8 | d'8 fis'8 e'8 d'8 | cis'8 e'8 a8 cis'8 | d'4 a4 | \break
  g8 b8 e'8 d'8 | b8 d'8 g'8 fis'8 | b8 d'8 e'8 cis'8 | d'4 d4 | \pageBreak
  fis8 a8 d'8 a8 | g8 b8 e'8 b8 | a8 cis'8 e'8 g'8 | fis'4 e'4 | \break
  d'8 fis'8 a'8 fis'8 | g'8 e'8 cis'8 a8 | b8 g8 e8 g8 | fis4 a4 | \break
  d'8 cis'8 b8 a8 | g8 fis8 e8 g8 | fis8 a8 e8 cis'8 | d'4 d4 |
  \bar "|."
}
\layout { }
}
