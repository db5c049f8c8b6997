\version "2.24.0"
% A two-page jig for charang lead synth in 21/16 (five beats of three
% sixteenths and three of two) in D major, D4 to A5; its repeat runs from
% the last system of its first page over the turn into its second page
% and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,3,2,2,2 21/16 \key d \major
  d''8. fis''8 e''16 d''8 a'16 fis'8. a'8 d''16 e''8 fis''8 e''8 | d''8. b'8 cis''16 d''8 e''16 fis''8. g''8 fis''16 e''8 d''8 cis''8 | b'8. a'8 g'16 fis'8 g'16 a'8. b'8 cis''16 d''8 e''8 a'8 | \break
  d''8. e''8 fis''16 g''8 a''16 fis''8. d''8 fis''16 e''8 cis''8 a'8 | b'8. cis''8 d''16 e''8 fis''16 g''8. e''8 cis''16 a'8 b'8 cis''8 | d''8. a'8 fis'16 d'8 fis'16 a'8. d''8 cis''16 b'8 a'8 a'8 | \break
  \repeat volta 2 {
    fis''8. e''8 d''16 cis''8 d''16 e''8. a'8 b'16 cis''8 d''8 e''8 | fis''8. g''8 a''16 g''8 fis''16 e''8. cis''8 a'16 b'8 cis''8 d''8 | e''8. d''8 cis''16 b'8 a'16 g'8. b'8 e''16 d''8 cis''8 a'8 | \pageBreak
    b'8. cis''8 d''16 e''8 fis''16 g''8. fis''8 e''16 d''8 e''8 fis''8 | g''8. fis''8 e''16 d''8 cis''16 b'8. d''8 b'16 a'8 g'8 e'8 | fis'8. a'8 d''16 cis''8 e''16 d''8. a'8 fis'16 d'8 e'8 a'8 | \break
  }
  d''8. fis''8 a''16 g''8 e''16 cis''8. e''8 a''16 g''8 fis''8 e''8 | fis''8. d''8 b'16 a'8 fis'16 g'8. b'8 d''16 cis''8 b'8 a'8 | b'8. g'8 b'16 e''8 g''16 fis''8. d''8 fis''16 a''8 g''8 e''8 | \break
  fis''8. a''8 fis''16 d''8 a'16 b'8. d''8 g''16 fis''8 e''8 cis''8 | d''8. cis''8 b'16 a'8 fis'16 g'8. e'8 g'16 a'8 b'8 cis''8 | d''8. a'8 fis'16 e'8 g'16 fis'8. a'8 cis''16 d''4. |
  \bar "|."
}
\layout { }
}
