\version "2.24.0"
% A two-page canzona for violin in 4/4 in D major, D4 to A5, closing both
% pages in double stops; near its first page's end a bar is followed by one
% that begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  d'4 fis'8 a'8 d''4 cis''8 b'8 | a'4 fis'4 g'4 e'4 | fis'8 g'8 a'8 b'8 cis''4 d''4 | e''2 a'2 | \break
  b'4 d''8 cis''8 b'4 a'4 | g'4 b'8 a'8 g'4 fis'4 | e'4 a'8 g'8 fis'4 e'4 | d'2 r2 | \break
  fis''4 e''8 d''8 cis''4 b'4 | fis''4 e''8 d''8 g''4 e''4 | <a' fis''>4 <g' e''>4 <a' e''>2 | <a' cis''>1 | \pageBreak
  d''4 a'8 b'8 cis''4 d''4 | e''4 b'8 cis''8 d''4 e''4 | fis''4 d''8 e''8 fis''4 g''4 | a''2 fis''2 | \break
  g''4 e''8 fis''8 g''4 b'4 | a'4 fis''8 e''8 d''4 cis''4 | b'4 g''8 fis''8 e''4 d''4 | cis''2 a'2 | \break
  d''4 fis''8 e''8 d''4 b'4 | <d' b'>4 <e' g'>4 <fis' a'>4 <e' g'>4 | <fis' d''>4 <g' e''>4 <e' cis''>2 | <fis' d''>1 |
  \bar "|."
}
\layout { }
}
