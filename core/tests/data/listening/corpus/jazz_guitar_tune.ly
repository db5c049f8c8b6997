\version "2.24.0"
% A two-page jazz guitar tune in 5/4 (two and three beats) in E
% mixolydian, written an octave above sounding, in eighths and quarters;
% its first page closes on a rest.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2,3 5/4 \key e \mixolydian
  e8 gis b d' cis'4 b8 gis e4 | fis8 a cis' e' d'4. b8 a4 | \break
  gis4 b8 d' fis'4 e'8 d' cis' b | a8 cis' e' gis' b'2 a'8 fis' | \break
  gis'8 e' d' b cis'4 e'8 gis' b'4 | a'8 fis' e' cis' d'4. b8 gis4 | \break
  a8 b cis' d' e'4 gis'8 fis' e' d' | e'4 b4 e4 r2 | \pageBreak
  d'8 e' fis' a' gis'4 fis'8 e' d'4 | cis'8 e' a' cis'' b'4. gis'8 e'4 | \break
  fis'4 a'8 cis'' e''4 d''8 cis'' b' a' | gis'8 b' d'' b' a'2 fis'8 d' | \break
  e'8 gis' b' d'' cis''4 a'8 fis' d'4 | b8 d' fis' a' gis'4. e'8 d'4 | \break
  cis'8 e' gis' b' a'4 fis'8 d' b gis | e4 gis b e'2 |
  \bar "|."
}
\layout { }
}
