\version "2.24.0"
% Bar fixture "figured_bass_accidentals", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
<<
\new Staff {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 3/4 \key f \major d4 a,4 bes,4 |
  g,4 a,2 |
  d4 c4 bes,4 |
  \break
  a,4 g,4 a,4 |
  d2. |
  \bar "|."
}
\new FiguredBass \figuremode { <_>4 <_+>4 <6>4 <6 5>4 <_+>2 <_>4 <6>4 <6>4 <4 2>4 <7 _+>4 <_>4 }
>>
\layout { }
\midi { }
}
