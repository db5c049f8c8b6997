\version "2.24.0"
% A two-page reel for xylophone in 4/4 in G major, F-sharp 4 to B5, in
% eighths and quarters; near its first page's end a bar is followed by one
% that begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  g'8 b'8 d''8 g''8 fis''8 d''8 e''8 fis''8 | g''4 d''4 b'4 g'4 | a'8 c''8 e''8 a''8 g''8 e''8 fis''8 g''8 | a''4 fis''4 d''2 | \break
  b'8 d''8 g''8 b''8 a''8 g''8 fis''8 e''8 | d''4 b'4 c''4 a'4 | b'8 g'8 a'8 b'8 c''8 d''8 e''8 fis''8 | g''2 r2 | \break
  e''8 g''8 b''8 g''8 e''4 d''4 | c''8 e''8 a''8 e''8 c''4 b'4 | c''8 e''8 a''8 e''8 d''4 fis''4 | g''2 g'2 | \pageBreak
  d''8 fis''8 a''8 fis''8 d''4 c''4 | b'8 d''8 g''8 d''8 b'4 a'4 | g'8 a'8 b'8 c''8 d''8 e''8 fis''8 g''8 | a''2 d''2 | \break
  g''8 fis''8 e''8 d''8 c''8 b'8 a'8 g'8 | fis'4 a'4 d''4 c''4 | b'8 d''8 g''8 b''8 a''8 fis''8 d''8 fis''8 | g''4 d''4 b'2 | \break
  c''8 e''8 g''8 e''8 b'8 d''8 g''8 d''8 | a'8 c''8 fis''8 c''8 g'8 b'8 d''8 g''8 | e''8 c''8 a'8 c''8 d''8 fis''8 a''8 fis''8 | g''1 |
  \bar "|."
}
\layout { }
\midi { }
}
