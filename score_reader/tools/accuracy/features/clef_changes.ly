\version "2.24.0"
% Bar fixture "clef_changes", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''4 g'4 e'4 c'4 |
  \clef bass c4 g,4 e,4 c,4 |
  d4 f4 a4 c'4 |
  \break
  \clef treble e'4 g'4 c''4 e''4 |
  d''2 \clef bass b,2 |
  c1 |
  \bar "|."
}
\layout { }
\midi { }
}
