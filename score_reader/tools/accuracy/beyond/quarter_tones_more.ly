\version "2.24.0"
% Bar fixture "quarter_tones_more", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key g \major g'4 a'4 cisih''4 b'4 |
  d''4 e''4 fis''2 |
  <g' beh'>2 <a' c''>2 |
  \break
  deseh''4 d''4 e''4 fih''4 |
  g''2 fis''2 |
  g''4 fisih''4 f''4 fis''4 |
  g''1 |
  \bar "|."
}
\layout { }
\midi { }
}
