\version "2.24.0"
% Bar fixture "noteheads_chords", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \once \override NoteHead.style = #'diamond <c'' e''>2 \once \override NoteHead.style = #'diamond <d'' g''>2 |
  \once \override NoteHead.style = #'cross c''8 \once \override NoteHead.style = #'cross d''8 \once \override NoteHead.style = #'cross e''8 \once \override NoteHead.style = #'cross f''8 \once \override NoteHead.style = #'slash b'4 \once \override NoteHead.style = #'slash b'4 |
  \once \override NoteHead.style = #'triangle <e'' g''>4 \once \override NoteHead.style = #'triangle <f'' a''>4 \once \override NoteHead.style = #'cross <g'' b''>2 |
  \break
  \once \override NoteHead.style = #'slash b'8 \once \override NoteHead.style = #'slash b'8 \once \override NoteHead.style = #'slash b'4 \once \override NoteHead.style = #'diamond e''2 |
  \once \override NoteHead.style = #'cross a'16 \once \override NoteHead.style = #'cross b'16 \once \override NoteHead.style = #'cross c''16 \once \override NoteHead.style = #'cross d''16 \once \override NoteHead.style = #'diamond e''4 \once \override NoteHead.style = #'triangle f''2 |
  \once \override NoteHead.style = #'diamond <c'' e'' g''>1 |
  \bar "|."
}
\layout { }
\midi { }
}
