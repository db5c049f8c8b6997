\version "2.24.0"
% Bar fixture "figured_bass", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
<<
\new Staff {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 4/4 c4 f4 g4 c4 |
  a,4 d4 g,2 |
  c4 b,4 a,4 g,4 |
  \break
  f,4 g,4 c2 |
  f4 e4 d4 g,4 |
  c1 |
  \bar "|."
}
\new FiguredBass \figuremode { <_>4 <6>4 <7>4 <_>4 <6>4 <6 5>4 <_>2 <6>4 <_>4 <6>4 <4 3>4 <_>4 <6>4 <_>2 <6>4 <_>4 <7>4 <_>4 <_>1 }
>>
\layout { }
\midi { }
}
