\version "2.24.0"
% Bar fixture "noteheads_more", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \parenthesize c''4 d''4 \parenthesize e''4 f''4 |
  \once \override NoteHead.style = #'triangle g''4 \once \override NoteHead.style = #'triangle a''4 \parenthesize <c'' e''>2 |
  \once \override NoteHead.style = #'triangle c''2 \parenthesize g'2 |
  \break
  \parenthesize c''1 |
  \once \override NoteHead.style = #'triangle <c'' e''>2 \once \override NoteHead.style = #'triangle b'2 |
  c''1 |
  \bar "|."
}
\layout { }
\midi { }
}
