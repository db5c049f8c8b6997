\version "2.24.0"
% Bar fixture "note_sizes", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''4 \once \tiny d''4 \once \small e''8 \once \small f''8 \once \large g''4 |
  \once \huge a''2 \once \tiny <c'' e''>4 \once \tiny r4 |
  \once \small b'8 \once \small a'8 \once \small g'8 \once \small f'8 \once \large e'4 \once \large <c' e'>4 |
  \break
  \once \tiny c''2. \once \huge e''4 |
  \once \large f''8. \once \large e''16 \once \tiny d''16 \once \tiny c''16 \once \tiny b'16 \once \tiny a'16 g'4 \once \huge r4 |
  \once \small <e' g' c''>1 |
  \bar "|."
}
\layout { }
\midi { }
}
