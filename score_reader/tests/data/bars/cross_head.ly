\version "2.24.0"
% Bar fixture "cross_head", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 3/4 \key g \major g'4 a'4 b'4 |
  c''2 d''4 |
  \break
  \once \override NoteHead.style = #'cross e''4 d''4 c''4 |
  b'4 a'4 g'4 |
  g'2. |
  \bar "|."
}
\layout { }
\midi { }
}
