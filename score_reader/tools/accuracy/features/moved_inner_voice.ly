\version "2.24.0"
% Bar fixture "moved_inner_voice", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new PianoStaff <<
\new Staff = "up" {
  \autoBeamOn
  \numericTimeSignature \time 3/4 << { e''4 f''4 g''4 } \\ { c''4 \change Staff = "down" a4 b4 } >> |
  << { a''2. } \\ { \change Staff = "down" f4 g4 \change Staff = "up" c''4 } >> |
  << { g''2. } \\ { e''2. } >> |
  \bar "|."
}
\new Staff = "down" {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 3/4 c2. |
  d2 a,4 |
  c2. |
  \bar "|."
}
>>
\layout { }
\midi { }
}
