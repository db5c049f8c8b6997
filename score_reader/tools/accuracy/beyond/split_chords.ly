\version "2.24.0"
% Bar fixture "split_chords", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new PianoStaff \with { connectArpeggios = ##t } <<
\new Staff = "up" {
  \autoBeamOn
  \numericTimeSignature \time 4/4 <e' g' c''>2\arpeggio <f' a' d''>2\arpeggio |
  c''8 e''8 \change Staff = "down" <g c'>8 e8 \change Staff = "up" <c'' e''>4 g''4 |
  <g' b' d'' g''>2\arpeggio \change Staff = "down" <b d' f'>4\arpeggio \change Staff = "up" <d'' f''>4 |
  \break
  e''8 d''8 c''8 \change Staff = "down" g8 <e g>4 \change Staff = "up" c''4 |
  <e' g' c''>2\arpeggio \change Staff = "down" <g c' e'>2\arpeggio |
  \change Staff = "up" <e' g' c'' e''>1\arpeggio |
  \bar "|."
}
\new Staff = "down" {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 4/4 <c e g>2\arpeggio <d f a>2\arpeggio |
  c4 s4 g,2 |
  <g, b, d>2\arpeggio s4 g,4 |
  \break
  c4 s2 e4 |
  c2 s2 |
  <c, g, c>1\arpeggio |
  \bar "|."
}
>>
\layout { }
\midi { }
}
