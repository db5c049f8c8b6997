\version "2.24.0"
% Bar fixture "piano_voices", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new PianoStaff <<
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 3/4 << { e''4 d''4 c''4 } \\ { c''2 g'4 } >> |
  << { f''2 e''4 } \\ { a'4 b'4 c''4 } >> |
  << { d''2. } \\ { b'4 a'4 g'4 } >> |
  \break
  << { c''4 e''4 g''4 } \\ { g'2 r4 } >> |
  << { c''2. } \\ { e'2. } >> |
  \bar "|."
}
\new Staff {
  \autoBeamOn
  \clef bass \numericTimeSignature \time 3/4 c4 e4 g4 |
  f2 e4 |
  g,2. |
  \break
  c2 e4 |
  c,2. |
  \bar "|."
}
>>
\layout { }
\midi { }
}
