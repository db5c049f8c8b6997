\version "2.24.0"
% A two-page hornpipe for sawtooth-wave lead synth in 19/16 (five beats
% of three sixteenths and two of two) in G major, D4 to G5; its repeat runs
% from the last system of its first page over the turn into its second
% page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,3,2,2 19/16 \key g \major
  g'8. b'8 d''16 g''8 fis''16 e''8. d''8 b'16 c''8 a'8 | b'8. d''8 b'16 a'8 g'16 fis'8. e'8 fis'16 g'8 a'8 | b'8 c''16 d''8. e''8 d''16 c''8 b'16 a'8. g'8 fis'8 | \break
  g'8. a'8 b'16 c''8 d''16 e''8. fis''8 e''16 d''8 b'8 | c''8. e''8 c''16 b'8 d''16 a'8. fis'8 a'16 g'8 e'8 | d'8. fis'8 a'16 d''8 c''16 b'8. a'8 fis'16 g'8 d'8 | \break
  \repeat volta 2 {
    g''8. fis''8 e''16 d''8 b'16 g'8. b'8 d''16 e''8 c''8 | d''8. b'8 g'16 a'8 b'16 c''8. a'8 fis'16 g'8 b'8 | a'8. c''8 e''16 d''8 c''16 b'8. a'8 g'16 fis'8 d'8 | \pageBreak
    e'8. fis'8 g'16 a'8 b'16 c''8. d''8 e''16 fis''8 g''8 | e''8. d''8 c''16 b'8 a'16 g'8. fis'8 g'16 a'8 fis'8 | g'8. b'8 d''16 g''8 d''16 b'8. a'8 fis'16 g'8 d'8 | \break
  }
  b'8. d''8 g''16 fis''8 e''16 d''8. e''8 fis''16 g''8 d''8 | e''8. c''8 a'16 fis'8 a'16 d''8. c''8 b'16 a'8 g'8 | fis'8. a'8 d''16 c''8 a'16 b'8. g'8 b'16 d''8 fis''8 | \break
  g''8. e''8 c''16 b'8 d''16 a'8. fis'8 a'16 d''8 c''8 | b'8. g'8 b'16 d''8 g''16 fis''8. e''8 d''16 c''8 a'8 | b'8. a'8 g'16 fis'8 a'16 d'8. fis'8 a'16 g'4 |
  \bar "|."
}
\layout { }
}
