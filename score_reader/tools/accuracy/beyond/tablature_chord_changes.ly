\version "2.24.0"
% Bar fixture "tablature_chord_changes", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
<<
\new ChordNames \chordmode { e2:m c2 c2 d2/fis g4 b4:m7 e4:m fis4:m7.5- e2:m g2 a2:m b2:7 e1:m }
\new StaffGroup <<
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 e'4 g'4 a'4 b'4 |
  <e' g' c''>2 <d' fis' a'>2 |
  b4 d'4 g'4 fis'4 |
  \break
  e'8 fis'8 g'8 a'8 b'4 e'4 |
  <c' e' a'>2 <d' fis' b'>2 |
  <e g b e'>1 |
  \bar "|."
}
\new TabStaff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 e'4 g'4 a'4 b'4 |
  <e' g' c''>2 <d' fis' a'>2 |
  b4 d'4 g'4 fis'4 |
  \break
  e'8 fis'8 g'8 a'8 b'4 e'4 |
  <c' e' a'>2 <d' fis' b'>2 |
  <e g b e'>1 |
  \bar "|."
}
>>
>>
\layout { }
\midi { }
}
