\version "2.24.0"
% A fast two-page polka for flute in 2/4 in G major, F-sharp 4 to B5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key g \major
  d''8 g''8 b''8 g''8 | fis''8 a''8 d''4 | e''8 fis''8 g''8 e''8 | d''8 b'8 g'4 | \break
  a'8 b'8 c''8 a'8 | b'8 c''8 d''4 | e''8 d''8 c''8 a'8 | g'4 r4 | \break
  b'8 d''8 g''8 d''8 | c''8 e''8 a''8 e''8 | d''8 fis''8 a''8 fis''8 | g''4 r4 | \pageBreak
  e''8 c''8 a'8 c''8 | d''8 b'8 g'8 b'8 | c''8 a'8 fis'8 a'8 | b'4 g'4 | \break
  g''8 fis''8 e''8 d''8 | c''8 b'8 a'8 g'8 | fis'8 a'8 d''8 c''8 | b'8 a'8 g'4 | \break
  d''8 g''8 b''8 g''8 | a''8 fis''8 d''8 c''8 | b'8 d''8 a'8 fis'8 | g'4 r4 |
  \bar "|."
}
\layout { }
}
