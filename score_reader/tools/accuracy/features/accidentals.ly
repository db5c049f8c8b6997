\version "2.24.0"
% Bar fixture "accidentals", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 cisis''4 d''4 eses''4 d''4 |
  fisis'4 gis'4 beses'4 a'4 |
  fis''2 g''4 fis''4 |
  \break
  f''?4 e''4 fis''?4 g''4 |
  \key d \major f''4 c''4 fis''4 cis''4 |
  f''2 d''2 |
  \bar "|."
}
\layout { }
\midi { }
}
