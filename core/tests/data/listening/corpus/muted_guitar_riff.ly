\version "2.24.0"
% A two-page riff for muted electric guitar in 13/16 (three, three,
% three, two and two sixteenths) in F-sharp dorian, written an octave
% above sounding, in sixteenths and dotted eighths.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,2,2 13/16 \key fis \dorian
  fis'8. a'16 fis' e' fis'8. cis''8 b' | a'16 b' a' fis'8. e'16 fis' a' b'8 cis'' | \break
  fis''8. e''16 cis'' b' cis''8. a'8 fis' | e'16 fis' e' cis'8. e'16 fis' a' fis'4 | \break
  b'8. dis''16 b' a' b'8. fis'8 a' | cis''16 b' a' fis'8. e'16 cis' e' fis'4 | \pageBreak
  a'8. cis''16 a' fis' e'8. fis'8 a' | b'16 cis'' e'' fis''8. e''16 cis'' b' a'8 fis' | \break
  dis''8. fis''16 dis'' cis'' b'8. a'8 b' | cis''16 b' a' fis'8. a'16 b' cis'' e''4 | \break
  fis''8. e''16 cis'' b' a'8. fis'8 e' | fis'16 a' b' cis''8. b'16 a' e' fis'4 |
  \bar "|."
}
\layout { }
}
