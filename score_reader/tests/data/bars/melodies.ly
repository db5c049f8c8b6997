\version "2.24.0"
% Bar fixture "melodies", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key g \major g'4 a'8 b'8 c''4 d''4 |
  e''2 fis''4 g''4 |
  d''4 b'4 g'2 |
  \break
  \numericTimeSignature \time 3/4 \key bes \major bes'4 c''4 d''4 |
  es''2 f''4 |
  d''2. |
  \break
  \numericTimeSignature \time 6/8 \key a \major e''8 cis''8 a'8 b'4 gis'8 |
  a'4. r4. |
  fis''8 e''8 d''8 cis''4. |
  \break
  \defaultTimeSignature \time 2/2 \key es \major es''2 bes'2 |
  c''4 d''4 es''2 |
  g'1 |
  \bar "|."
}
\layout { }
\midi { }
}
