\version "2.24.0"
% A two-page presto for flute in 2/4 in G major, D4 to B5, fast, leaping
% from E4 to A5 near the end of its first page.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key g \major
  g'8 b'8 d''8 b'8 | c''8 e''8 d''8 b'8 | a'8 c''8 b'8 g'8 | fis'8 a'8 d'4 | \break
  g'16 a'16 b'16 c''16 d''8 g''8 | fis''8 e''8 d''8 c''8 | b'8 d''8 a'8 c''8 | b'4 g'4 | \break
  e''8 c''8 a'8 fis'8 | g'8 b'8 e''8 d''8 | c''8 a'8 e'8 a''8 | g''4 d''4 | \pageBreak
  b''8 g''8 d''8 b'8 | c''8 e''8 g''8 e''8 | d''16 e''16 fis''16 g''16 a''8 fis''8 | g''4 d''4 | \break
  e''8 g''8 c''8 e''8 | a'8 c''8 fis'8 a'8 | g'16 a'16 b'16 c''16 d''8 b'8 | a'4 d''4 | \break
  b'8 d''8 g''8 d''8 | e''8 c''8 a'8 c''8 | b'8 g'8 a'8 fis'8 | g'2 |
  \bar "|."
}
\layout { }
}
