\version "2.24.0"
% Bar fixture "tablature_chord_names", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
<<
\new ChordNames \chordmode { c1 g1:7 a1:m f1 g1 c1 }
\new StaffGroup <<
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 e'4 g'4 a'4 b'4 |
  c''4 b'4 a'8 g'8 e'4 |
  d'2 g'2 |
  \break
  a'4 c''4 e''4 d''4 |
  <e' g' c''>2 <d' g' b'>2 |
  c''1 |
  \bar "|."
}
\new TabStaff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 e'4 g'4 a'4 b'4 |
  c''4 b'4 a'8 g'8 e'4 |
  d'2 g'2 |
  \break
  a'4 c''4 e''4 d''4 |
  <e' g' c''>2 <d' g' b'>2 |
  c''1 |
  \bar "|."
}
>>
>>
\layout { }
\midi { }
}
