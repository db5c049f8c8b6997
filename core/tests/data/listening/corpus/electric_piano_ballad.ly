\version "2.24.0"
% A two-page electric piano ballad in 11/8 (two, two, three, two and two
% eighths) in A lydian, slow, E4 to F-sharp5; its first page closes on
% E5 held for three and a half beats.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2,2,3,2,2 11/8 \key a \lydian
  e'4 gis'8 b' cis''4. b'8 a' gis'4 | fis'8 gis' a' b' dis''4. cis''8 b' a'4 | \break
  gis'4 b'8 e'' dis'' cis'' b' a'4 gis'8 fis' | e'4 fis'8 gis' a'4. b'4 cis''4 | \break
  cis''4 e''8 dis'' cis'' b' a' gis'4 a'8 b' | cis''4 dis''8 fis'' e''4.~ e''2 | \pageBreak
  e''4 dis''8 cis'' b' cis'' dis'' e''4 fis''8 e'' | dis''4 cis''8 b' a'4. gis'8 a' b'4 | \break
  cis''8 b' a' gis' fis'4. gis'8 a' b' cis'' | dis''4 e''8 fis'' e''4. dis''8 cis'' b'4 | \break
  a'4 gis'8 fis' e' fis' gis' a'4 b'8 gis' | a'4 cis''8 b' a'4.~ a'2 |
  \bar "|."
}
\layout { }
}
