\version "2.24.0"
% A two-page song for fifths lead synth in 5/4 (three quarters and two)
% in E minor, D#4 to G5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,2 5/4 \key e \minor
  e'4 g'4 b'4 a'4 g'4 | fis'2. e'4 fis'4 | g'4 a'4 b'2 d''4 | \break
  e''2. d''4 b'4 | c''4 b'4 a'4 g'4 fis'4 | g'2. fis'2 | \break
  b'4 c''4 d''4 e''4 fis''4 | g''2. fis''4 e''4 | d''4 b'4 a'4 fis'4 a'4 | \pageBreak
  b'2. a'4 g'4 | fis'4 g'4 a'4 b'4 c''4 | b'2. a'2 | \break
  g'4 b'4 e''4 d''4 c''4 | b'2. a'4 g'4 | a'4 c''4 e''2 d''4 | \break
  b'4 g'4 e'4 fis'4 g'4 | a'2. fis'4 dis'4 | e'2. e'2 |
  \bar "|."
}
\layout { }
}
