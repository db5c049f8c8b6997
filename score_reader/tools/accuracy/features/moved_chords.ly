\version "2.24.0"
% Bar fixture "moved_chords", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new PianoStaff <<
\new Staff = "up" {
  \autoBeamOn
  \numericTimeSignature \time 3/4 <e'' g''>4 \change Staff = "down" <c e g>4 \change Staff = "up" <c'' e''>4 |
  g''2 \change Staff = "down" c4 |
  \change Staff = "up" s2. |
  \break
  e''4 d''4 c''4 |
  s2. |
  c''2. |
  \bar "|."
}
\new Staff = "down" {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 3/4 s2. |
  s2. |
  c4 \change Staff = "up" <g' c''>4 \change Staff = "down" e4 |
  \break
  c2 g,4 |
  e4 \change Staff = "up" g'4 c''4 |
  \change Staff = "down" c2. |
  \bar "|."
}
>>
\layout { }
\midi { }
}
