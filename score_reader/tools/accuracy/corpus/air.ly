\version "2.24.0"
% Accuracy piece "air", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 4/4
  \key g \major
  g''2 g''4 a''8 eis''8 |
  a''8. a''16 e''8 fis''8 c''16 fis''16 fis''8 a''16 g''16 g''8 |
  g''4 a''2 fis''4 |
  e''16 e''16 g''16 d''16 r8 fis''8 c''2 | \break
  des''8. b'16 a'4 g'2 |
  b'8. a'16 a'16 r16 r16 g'16 g'8 gis'8 r4 |
  g'2. a'8 g'8 |
  a'8 a'8 c''16 des''16 c''16 b'16 fis'4 g'4 | \break
  fis'4 b'8 a'8 g'4 g'8 fis'8 |
  g'8 r8 r8 g'8 fis'8 g'8 bes'4 |
  b'8. r16 a'16 d''16 a'16 c''16 e''16 f''16 g''16 fis''16 r4 |
  d''2 c''8 e''8 d''4 | \break
  e''2. b'4 |
  as'4 a'4 a'16 dis''16 b'8 c''4~ |
  c''4 g'4 a'16 d''16 fis''16 g''16 a''16 e''16 a''16 e''16~ |
  e''4 c''4 b'8 fis'8 g'8 g'8 | \break
  a'8 a'8 f'4 g'4 fis'8 fis'8 |
  a'4 g'8 a'8 g'8. a'16 d''8 e''8 |
  e''4 d''4 b'8 b'8 g'8. g'16 |
  c''2. b'4 |
  \bar "|."
}
\layout { }
\midi { }
}
