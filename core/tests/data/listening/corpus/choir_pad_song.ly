\version "2.24.0"
% A two-page song for choir pad in 22/16 (six beats of three
% sixteenths and two of two) in E minor, D4 to G5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,3,3,2,2 22/16 \key e \minor
  e'8. g'8. b'8 a'16 g'8. fis'8. e'16 fis'8 g'8 a'8 | b'8. d''8. e''8 d''16 b'8. a'8. g'16 a'8 b'8 fis'8 | g'8. a'8. b'8 c''16 d''8. b'8. a'16 g'8 fis'8 e'8 | \break
  d'8. fis'8. a'8 b'16 c''8. b'8. a'16 g'8 a'8 b'8 | e''8. d''8. c''8 b'16 a'8. g'8. fis'16 g'8 a'8 fis'8 | e'8. g'8. b'8 e''16 d''8. b'8. a'16 g'8 fis'8 e'8 | \pageBreak
  b'8. e''8. g''8 fis''16 e''8. d''8. c''16 b'8 a'8 b'8 | c''8. b'8. a'8 g'16 fis'8. a'8. d''16 c''8 b'8 a'8 | g'8. b'8. d''8 e''16 fis''8. e''8. d''16 b'8 a'8 g'8 | \break
  a'8. c''8. e''8 d''16 c''8. b'8. a'16 g'8 fis'8 d'8 | e'8. g'8. b'8 a'16 g'8. b'8. e''16 d''8 c''8 b'8 | a'8. fis'8. g'8 a'16 b'8. a'8. fis'16 g'8 e'4 |
  \bar "|."
}
\layout { }
}
