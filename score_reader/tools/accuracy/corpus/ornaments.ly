\version "2.24.0"
% Accuracy piece "ornaments", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 4/4
  \key d \major
  es''16 \grace a''8 g''16 a''8 e''8 d''8 g''2 |
  a''4 \grace fis''8 e''16 e''16 b'8 cis''8. \grace a'8 ges'16 a'16 dis''16 cis''16 fis''16 |
  fis''8 es''8 g''4 a''16 a''16 a''8 g''16 r16 e''16 g''16 |
  a''2 g''16 \grace fis''8 e''16 a''8 g''8. e''16 | \break
  a''8 fis''8 as''16 fis''16 r16 g''16 fis''2~ |
  fis''4 e''2 fis''16 e''16 cis''8~ |
  cis''4 cis''4 g'4 \grace g'8 fis'16 r16 \grace b'8 a'16 a'16 |
  fis'8 fis'8 \grace a'8 g'4 \grace cis''8 b'8. g'16 b'8. r16 | \break
  \grace fis''8 e''2 e''4 b'16 \grace b'8 a'16 g'16 fis'16 |
  b'8. e''16 g''4 g''2 |
  fis''2. a''8. a''16 |
  g''2 fis''8. a''16 g''4 | \break
  \grace g''8 fis''16 d''16 b'16 d''16 g''16 fis''16 r8 g''16 d''16 e''16 cis''16 fis''16 as''16 \grace a''8 g''16 a''16 |
  fis''2 d''4 fis''4 |
  \grace fis''8 e''8 \grace cis''8 bes'8 dis''4 cis''8 d''8 d''4 |
  \grace d''8 cis''16 d''16 cis''16 e''16 a''8 g''8 a''8. r16 fis''16 g''16 d''16 d''16~ | \break
  d''4 cis''4 r16 f''16 d''8 fis''8 \grace g''8 fis''8 |
  cis''8 cis''8 \grace fis''8 es''8 r8 a''2~ |
  a''4 g''4 des''4 \grace e''8 d''8 \grace d''8 cis''8 |
  g'8 fis'8 fis'4 b'2 |
  \bar "|."
}
\layout { }
\midi { }
}
