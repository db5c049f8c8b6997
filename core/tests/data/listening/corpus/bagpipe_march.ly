\version "2.24.0"
% A two-page march for bagpipe in 14/16 (three, three, three, three and
% two sixteenths) on the chanter's nine notes, G4 to A5, with C-sharp and
% F-sharp; its repeat runs from the last system of its first page over the
% turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,2 14/16 \key a \mixolydian
  a'8. b'16 cis''8 e''8. cis''8 a'16 b'8 | cis''8. d''16 e''8 fis''8 e''16 cis''8. a'8 | b'8. a'16 g'8 a'8. b'16 cis''8 b'8 | \break
  a'8. cis''16 e''8 a''8. g''8 fis''16 e''8 | fis''8. e''16 d''8 cis''8. d''8 e''16 fis''8 | e''8. cis''16 a'8 b'8. g'8 b'16 a'8 | \break
  \repeat volta 2 {
    e''8. fis''16 g''8 a''8. g''8 fis''16 e''8 | fis''8. e''16 d''8 e''8. cis''8 a'16 b'8 | cis''8. e''16 a''8 g''8. fis''8 e''16 fis''8 | \pageBreak
    a''8. fis''16 e''8 d''8. cis''8 b'16 a'8 | b'8. cis''16 d''8 e''8. fis''16 g''8 e''8 | cis''8. b'16 a'8 b'8. g'16 b'8 a'8 | \break
  }
  a'8. b'16 cis''8 d''8. e''8 fis''16 e''8 | g''8. fis''16 e''8 d''8. cis''8 b'16 a'8 | b'8. cis''16 d''8 e''8. cis''8 a'16 b'8 | \break
  a''8. g''16 fis''8 e''8. fis''8 g''16 a''8 | e''8. cis''16 a'8 b'8. cis''8 d''16 e''8 | a'8. e''16 cis''8 b'8. g'8 b'16 a'8 |
  \bar "|."
}
\layout { }
}
