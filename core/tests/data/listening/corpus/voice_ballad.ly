\version "2.24.0"
% A two-page ballad for a voice in 4/4 in D major, A3 to E5; near its first
% page's end a bar is followed by one that begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  a4 d'4 fis'4 a'4 | g'2 fis'4 e'4 | d'4 fis'4 e'4 cis'4 | d'2. r4 | \break
  fis'4 a'4 b'4 a'4 | d''2 cis''4 b'4 | a'4 fis'4 g'4 e'4 | a'2. r4 | \break
  b'4 a'4 g'4 fis'4 | e'4 fis'8 g'8 a'4 d'4 | e'4 fis'8 g'8 b'2 | a'2. r4 | \pageBreak
  d''4 cis''4 b'4 a'4 | g'4 b'4 e''2 | d''4 cis''4 b'4 g'4 | fis'2. r4 | \break
  a'4 b'4 cis''4 d''4 | e''2 d''4 b'4 | a'4 fis'4 e'4 d'4 | e'2. r4 | \break
  fis'4 a'4 d''4 cis''4 | b'2 a'4 fis'4 | g'4 e'4 cis'4 e'4 | d'1 |
  \bar "|."
}
\layout { }
}
