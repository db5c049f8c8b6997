\version "2.24.0"
% Bar fixture "articulations", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 c''4-. d''4-. e''4-> f''4-- |
  g''2\fermata a''2\trill |
  g''4\mordent f''4\turn <c'' e'' g''>2\arpeggio |
  \break
  e''8-. d''8-. c''8-. d''8-. e''4-> e''4-> |
  d''2-- c''2\fermata |
  \bar "|."
}
\layout { }
\midi { }
}
