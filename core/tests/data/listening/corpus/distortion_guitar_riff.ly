\version "2.24.0"
% A two-page riff for distortion guitar in 24/8 (3, 3, 3, 3, 3, 3, 2, 2, 2), fast, in E minor.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,3,3,2,2,2 24/8 \key e \minor
  g'4 b'8 c''8 g'8 d'8 a'4 fis'8 b4. a4 a8 c'4 e'8 fis'8 g'8 b'8 c''8 a'8 a'8 |
  d'4. e'8 e'8 c'8 g'4. b'8 b'8 b'8 g'8 a'8 e'8 fis'8 e'8 d'8 b4 fis'8 g'8 d''4 | \break
  b'4. fis''4 e''8 a'8 a'8 g'8 fis'4. b8 a8 a8 b4 d'8 c'4 b8 a8 a4 |
  c'4 b8 fis'8 b'8 b'8 a'4 fis'8 c''8 e''8 e''8 g''4 fis''8 b'4. a'4 d'4 fis'8 d'8 | \break
  a4 a8 a8 a8 a8 a4. e'4 g'8 b'4. c''4 b'8 d''4 b'4 g'4 |
  b'4 a'8 e''8 d''8 d''8 c''4 e''8 c''4. fis'4. d'4 a8 a4 b8 a8 a4 | \pageBreak
  a8 b8 a8 a4. a4 b8 a4 a8 c'4 a8 a4 a8 a8 d'8 e'8 g'8 d''4 |
  b'4. fis''8 g''8 e''8 a'8 a'8 e'8 c'4 d'8 b4. a4. a8 a8 a8 a8 c'4 | \break
  g'4 fis'8 e'4. g'4. d''4. fis''4 e''8 g''4 fis''8 g''8 g''8 g''4 g''4 |
  c''4 g'8 d''4 d''8 g'4 d'8 c'4. b4 a8 a4 a8 e'8 g'8 b'8 a'8 g'4 | \break
  b'4 a'8 g'4. fis'4 e'8 d'4 a8 c'8 e'8 g'8 c'8 fis'8 fis'8 c''8 g'8 d''8 e''8 d''8 e''8 |
  g''4. c''4. g''4. c''4 d''8 c''4 e''8 g''8 g''8 g''8 g''8 fis''8 d''8 e''8 e''4 |
  \bar "|."
}
\layout { }
}
