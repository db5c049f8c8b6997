\version "2.24.0"
% Bar fixture "noteheads", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \once \override NoteHead.style = #'diamond c''4 \once \override NoteHead.style = #'diamond e''4 \once \override NoteHead.style = #'diamond g''2 |
  \once \override NoteHead.style = #'slash b'4 \once \override NoteHead.style = #'slash b'4 \once \override NoteHead.style = #'slash b'4 \once \override NoteHead.style = #'slash b'4 |
  \once \override NoteHead.style = #'cross e''4 \once \override NoteHead.style = #'cross f''4 \once \override NoteHead.style = #'cross g''2 |
  \break
  \once \override NoteHead.style = #'diamond c''2 \once \override NoteHead.style = #'slash b'2 |
  \once \override NoteHead.style = #'cross a'4 \once \override NoteHead.style = #'cross b'8 \once \override NoteHead.style = #'cross c''8 d''2 |
  \once \override NoteHead.style = #'diamond c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
