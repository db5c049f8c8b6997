\version "2.24.0"
% A two-page waltz for crystal in 3/4 in A major, lively, E4 to C#6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key a \major
  e''4 a''4 gis''4 | fis''2 e''4 | d''4 cis''4 b'4 | cis''2. | \break
  e''4 cis''4 a'4 | b'8 cis'' d''4 e''4 | e''4 fis''4 gis''4 | a''2. | \break
  fis''4 e''4 d''4 | cis''4 d''4 e''4 | b'4 cis''8 b' a'4 | gis'2 e'4 | \break
  a'4 cis''4 e''4 | a''4 gis''4 fis''4 | e''4 d''4 b'4 | a'2. | \pageBreak
  cis''4 e''4 a''4 | b''2 a''4 | gis''4 fis''4 e''4 | fis''2. | \break
  d''4 fis''4 b''4 | a''2 fis''4 | e''8 fis'' e''4 cis''4 | b'2. | \break
  e''4 gis''4 b''4 | cis'''2 b''4 | a''4 gis''4 fis''4 | e''2 d''4 | \break
  cis''4 e''4 a''4 | fis''4 d''4 b'4 | a'4 cis''4 gis'4 | a'2. |
  \bar "|."
}
\layout { }
}
