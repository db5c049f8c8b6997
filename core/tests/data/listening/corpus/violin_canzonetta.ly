\version "2.24.0"
% A two-page canzonetta for violin in 2/4 in G major, fast, B3 to A5; near
% its first page's end it leaps from D4 to E5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key g \major
  g'8 b'8 d''8 b'8 | c''8 a'8 fis'8 a'8 | g'8 b'8 d''8 g''8 | fis''4 d''4 | \break
  e''8 c''8 a'8 c''8 | d''8 b'8 g'8 b'8 | a'8 fis'8 d'8 fis'8 | g'4 r4 | \break
  b'8 d''8 g''8 d''8 | c''8 e''8 a''8 e''8 | d'4 e''4 | d''8 b'8 a'4 | \pageBreak
  g'8 a'8 b'8 c''8 | d''8 e''8 fis''8 g''8 | a''8 fis''8 d''8 a'8 | b'4 g'4 | \break
  c''8 b'8 a'8 g'8 | fis'8 g'8 a'8 d'8 | b8 d'8 g'8 b'8 | a'4 fis'4 | \break
  g'8 b'8 e''8 g''8 | fis''8 d''8 a'8 c''8 | b'8 g'8 a'8 fis'8 | g'4 r4 |
  \bar "|."
}
\layout { }
\midi { }
}
