\version "2.24.0"
% A two-page valse for marimba in 3/4 in D major, D4 to D6, whose first
% page closes on A4 struck three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key d \major
  d'4 fis'8 a'8 d''4 | cis''8 b'8 a'4 e'4 | fis'8 g'8 a'4 b'4 | a'2 r4 | \break
  b'4 d''8 b'8 g'4 | a'4 cis''8 e''8 a''4 | g''8 fis''8 e''4 cis''4 | d''2 a'4 | \break
  fis''4 e''8 d''8 cis''4 | b'4 g'8 b'8 e''4 | d''8 cis''8 b'4 gis'4 | a'4 a'4 a'4 | \pageBreak
  a'4 d''8 fis''8 a''4 | g''8 fis''8 e''4 cis''4 | b'8 a'8 g'4 e'4 | fis'2. | \break
  d''4 b'8 g'8 e'4 | cis''4 a'8 fis'8 d'4 | e'8 fis'8 g'4 b'4 | a'2 cis''4 | \break
  d''4 fis''8 a''8 d'''4 | cis'''8 b''8 a''4 g''4 | fis''8 e''8 d''4 cis''4 | d''2. |
  \bar "|."
}
\layout { }
}
