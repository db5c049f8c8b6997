\version "2.24.0"
% A two-page dance for percussive organ in 18/16 (four beats of three
% sixteenths and three of two) in A major, E4 to A5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,2,2,2 18/16 \key a \major
  a'8. cis''8 e''16 a''8. e''8 cis''16 b'8 cis''8 d''8 | e''8. d''8 cis''16 b'8. a'8 gis'16 fis'8 gis'8 a'8 | \break
  b'8. d''8 fis''16 e''8. d''8 cis''16 b'8 a'8 gis'8 | a'8. e'8 fis'16 gis'8. a'8 b'16 cis''8 b'8 e''8 | \break
  fis''8. e''8 d''16 cis''8. b'8 a'16 d''8 cis''8 b'8 | cis''8. e''8 a''16 gis''8. fis''8 e''16 d''8 cis''8 b'8 | \pageBreak
  a'8. b'8 cis''16 d''8. e''8 fis''16 e''8 d''8 cis''8 | b'8. gis'8 e'16 fis'8. gis'8 a'16 b'8 cis''8 d''8 | \break
  e''8. fis''8 gis''16 a''8. gis''8 fis''16 e''8 d''8 cis''8 | d''8. cis''8 b'16 a'8. b'8 cis''16 fis'8 gis'8 a'8 | \break
  b'8. cis''8 d''16 e''8. cis''8 a'16 fis''8 e''8 d''8 | cis''8. b'8 a'16 e''8. gis'8 b'16 a'4. |
  \bar "|."
}
\layout { }
}
