\version "2.24.0"
% A three-page pizzicato bass line in 3/4 in C-sharp minor, bass clef,
% quick, E2 to E4, its second page closing on G#2 plucked twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key cis \minor
  cis4 e gis | cis'4 b gis | fis4 a cis' | b4 gis e | dis4 fis b | \break
  e4 gis b | e'4 dis' cis' | b4 a gis | fis8 gis a4 fis | gis2 gis,4 | \break
  a,4 cis e | a4 gis fis | e4 dis cis | gis,4 b, dis | gis4 gis, cis | \pageBreak
  e4 fis gis | a4 b cis' | dis'4 cis' b | a8 gis fis4 e | dis4 b, dis | \break
  e4 e, gis, | b,4 e gis | fis4 dis b, | cis8 dis e4 fis | gis4 a b | \break
  cis'4 b a | gis4 fis e | dis4 fis a | gis4 fis e | cis4 gis, gis, | \pageBreak
  a,4 cis e | fis4 e dis | cis4 e a | gis4 fis dis | e4 gis b | \break
  cis'4 dis' e' | dis'4 cis' b | a4 gis fis | e8 fis gis4 b, | cis4 e gis | \break
  fis4 a cis' | b4 gis e | dis4 fis gis | a4 gis fis | cis2. |
  \bar "|."
}
\layout { }
}
