\version "2.24.0"
% A two-page air for metallic pad in 23/16 (3, 3, 3, 3, 3, 2, 2, 2, 2), in A major; its repeat runs
% from the last system of its first page over the turn into its second
% page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,3,2,2,2,2 23/16 \key a \major
  fis'8 b'16 gis'16 b'16 gis'16 fis'16 a'16 gis'16 a'16 fis'16 e'16 d'8 d'16 d'16 fis'16 a'8 d'16 d'16 a'16 fis'16 |
  e'8. d'8 d'16 fis'8 d'16 e'8 d'16 a'8 e'16 b'8 gis'16 d'16 d'16 d'16 e'16 d'16 | \break
  a'8 gis'16 fis'8. e'8 gis'16 b'16 fis'16 fis'16 cis''8 d''16 a''8 a''16 e''16 cis''8 d''8 |
  b'16 b'16 d''16 cis''8 a'16 fis'8 gis'16 d'8 d'16 d'8 d'16 e'8 d'8 d'8 e'16 gis'16 | \break
  \repeat volta 2 {
  b'16 e''16 cis''16 d''16 fis''16 a''16 gis''8 e''16 a''8 a''16 a''8. a''16 fis''16 d''16 cis''16 e''16 a''16 gis''8 |
  e''8 fis''16 gis''8 a''16 a''16 a''16 gis''16 fis''8. gis''16 e''16 cis''16 a'8 cis''16 gis'16 e'16 a'16 fis'16 d'16 | \pageBreak
  a'8. e''8 fis''16 e''8. d''16 d''16 cis''16 e''8. fis''16 a''16 fis''8 d''16 a'16 e''8 |
  d''8 d''16 gis'8 b'16 e'8. d'16 d'16 e'16 fis'8 e'16 fis'8 e'8 fis'16 d'16 e'8 | \break
  }
  gis'16 fis'16 a'16 fis'8. d'8. d'8 e'16 d'16 e'16 fis'16 e'8 b'16 cis''16 e''8 gis''16 a''16 |
  gis''8 e''16 gis''8 a''16 fis''8 e''16 a''8 a''16 a''8. gis''16 d''16 gis'16 e'16 d'16 d'16 d'8 | \break
  e'8. d'16 e'16 fis'16 cis''8. d''8. fis''16 gis''16 gis''16 a''16 a''16 d''8 a''16 fis''16 e''16 a''16 |
  a''8 a''16 a''16 e''16 gis''16 a''8 a''16 a''8. d''8 d''16 cis''16 cis''16 gis''16 a''16 d''16 e''16 a''8 |
  \bar "|."
}
\layout { }
}
