\version "2.24.0"
% Bar fixture "grand_staff", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new PianoStaff <<
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key f \major c''4 d''8 e''8 f''4 a''4 |
  g''4. f''8 e''4 d''4 |
  c''2 r4 g'4 |
  \break
  a'8 bes'8 c''8 d''8 e''4 f''4 |
  <a' c''>2 <g' bes'>2 |
  <f' a' c''>1 |
  \bar "|."
}
\new Staff {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 4/4 \key f \major f,4 <a, c>4 c4 <a, c>4 |
  bes,2 c2 |
  <f, a,>2 r2 |
  \break
  f2 e2 |
  d4 c4 bes,4 c4 |
  f,1 |
  \bar "|."
}
>>
\layout { }
\midi { }
}
