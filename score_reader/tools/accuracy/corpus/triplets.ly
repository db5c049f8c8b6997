\version "2.24.0"
% Accuracy piece "triplets", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 2/4
  \key e \major
  ais'8. b'16 \tuplet 3/2 { e''8 e''8 fis''8 } |
  fis''2 |
  \tuplet 3/2 { dis''8 b'8 cis''8 } \tuplet 3/2 { e''8 b'8 cis''8 } |
  \tuplet 3/2 { cis''8 e''8 dis''8 } fis''8 gis''8 | \break
  e''8. eis''16 r4 |
  fis''2 |
  \tuplet 3/2 { a''8 gis''8 e''8 } \tuplet 3/2 { b'8 a'8 cis''8 } |
  fis''8. r16 a''8 a''8 | \break
  gis''16 fis''16 dis''8 a'16 cis''16 cis''16 gis'16 |
  a'4 cis''4 |
  dis''4 fis''8. dis''16 |
  \tuplet 3/2 { e''8 b'8 dis''8 } cis''16 e''16 b'8 | \break
  e''2 |
  b'2 |
  gis'8. fis'16 gis'4 |
  \tuplet 3/2 { fis'8 b'8 a'8 } b'4 | \break
  fis'8 gis'8 b'16 b'16 a'8 |
  a'4 a'8 b'8 |
  \tuplet 3/2 { gis'8 a'8 b'8 } gis'16 cis''16 dis''16 e''16 |
  d''8 a'8 gis'4 |
  \bar "|."
}
\layout { }
\midi { }
}
