\version "2.24.0"
% A two-page song for voice lead synth in 19/4 (four, four, four, four
% and three quarters) in E major, in long notes, E4 to F-sharp5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4,4,4,4,3 19/4 \key e \major
  e'2 fis'4 gis'4 b'1 a'2 gis'2 fis'2. e'4 gis'2 b'4 | cis''1 b'2 a'2 gis'2. a'4 b'1 e'2. | \break
  fis'2 gis'4 a'4 b'2 cis''2 dis''1 e''2 dis''4 cis''4 b'2. | cis''2 b'4 a'4 gis'1 fis'2 a'2 gis'1 fis'2. | \pageBreak
  b'2 cis''4 dis''4 e''1 fis''2 e''2 dis''2. cis''4 b'2 gis'4 | a'1 cis''2 b'2 a'2. gis'4 fis'1 b'2. | \break
  gis'2 a'4 b'4 cis''2 e''2 fis''1 e''2 dis''4 cis''4 b'2 a'4 | gis'2 b'2 a'2 fis'2 gis'2. fis'4 e'1 e'2. |
  \bar "|."
}
\layout { }
}
