\version "2.24.0"
% A two-page reverie for vibraphone in 3/4 in D major, D4 to A5; its
% first page closes on A4 struck three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key d \major
  d'4 fis'4 a'4 | b'4 a'8 g'8 fis'4 | e'4 g'4 b'4 | a'2 fis'4 | \break
  g'4 b'4 d''4 | cis''4 b'8 a'8 b'4 | a'4 fis'4 d'4 | e'2. | \break
  fis'4 a'4 d''4 | e''4 fis''4 e''4 | d''4 b'4 g'4 | a'4 a'4 a'4 | \pageBreak
  b'4 cis''4 d''4 | e''4 d''8 cis''8 b'4 | a'4 g'4 fis'4 | e'2 a'4 | \break
  d''4 fis''4 a''4 | g''4 fis''8 e''8 d''4 | cis''4 e''4 a'4 | b'2 g'4 | \break
  fis'4 a'4 d''4 | b'4 g'4 e'4 | a'4 cis''4 e''4 | d''2. |
  \bar "|."
}
\layout { }
\midi { }
}
