\version "2.24.0"
% A two-page largo for oboe in 3/4 in E minor, slow, D-sharp 4 to G5; its
% first page closes on E5 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key e \minor
  e'4 g'4 b'4 | e''2 d''4 | c''4 b'4 a'4 | b'2. | \break
  g'4 a'4 b'4 | c''4 b'4 a'4 | g'4 fis'4 e'4 | fis'2. | \break
  b'4 c''4 d''4 | e''2 fis''4 | g''4 fis''8 e''8 dis''4 | e''2. | \pageBreak
  g''4 fis''4 e''4 | d''2 c''4 | b'4 a'4 g'4 | a'2. | \break
  c''4 b'4 a'4 | g'4 fis'4 e'4 | a'4 g'4 fis'4 | b'2. | \break
  e''4 b'4 g'4 | a'4 fis'4 dis'4 | e'4 fis'4 dis'4 | e'2. |
  \bar "|."
}
\layout { }
}
