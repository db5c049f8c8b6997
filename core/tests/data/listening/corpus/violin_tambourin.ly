\version "2.24.0"
% A two-page tambourin for violin in 2/4 in D major, D4 to B5, fast, whose
% first page closes on A4 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key d \major
  d''8 a'8 fis'8 a'8 | d''4 e''4 | fis''8 e''8 d''8 cis''8 | b'4 a'4 | \break
  g'8 b'8 e''8 g''8 | fis''8 e''8 d''8 cis''8 | d''8 b'8 a'8 g'8 | fis'4 e'4 | \break
  a'8 cis''8 e''8 a''8 | g''8 fis''8 e''8 d''8 | cis''8 b'8 a'8 g'8 | a'8 a'8 a'4 | \pageBreak
  d'8 fis'8 a'8 d''8 | fis''4 a''4 | g''8 e''8 cis''8 a'8 | b'4 g'4 | \break
  e''8 g''8 b''8 g''8 | fis''8 d''8 a'8 fis'8 | g'8 b'8 e''8 d''8 | cis''4 a'4 | \break
  b'8 d''8 g''8 b''8 | a''8 fis''8 d''8 a'8 | b'8 g'8 e'8 cis''8 | d''2 |
  \bar "|."
}
\layout { }
}
