\version "2.24.0"
% Bar fixture "text_sizes", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
<<
\new ChordNames \with { \override ChordName.font-size = #3 } \chordmode { c2. g2.:7 c2. f2. g2. c2. }
\new Staff {
  \autoBeamOn
  \override Score.MetronomeMark.font-size = #4 \tempo "Andante" 4 = 76
  \numericTimeSignature \time 3/4 c''4^\markup \fontsize #5 "dolce" d''4 e''4 |
  f''4 e''4 d''4 |
  e''2 c''4 |
  \break
  d''4 e''4_\markup \fontsize #-2 "espr." f''4 |
  g''4 f''4^\markup \fontsize #3 "poco rit." d''4 |
  c''2. |
  \bar "|."
}
\addlyrics { \override LyricText.font-size = #2 Sing we now of large and small and all the sizes we can see and hear }
>>
\layout { }
\midi { }
}
