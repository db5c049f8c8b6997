\version "2.24.0"
% A slashed grace note opening the lower staff's first bar of the second
% system, which LilyPond sets after the last bar line of the first system
% (the upper staff has none), its slur running on to the note it leads to,
% a note the chord before the break also holds: no tie, the note struck with
% its grace.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new PianoStaff <<
    \new Staff { \clef treble \key f \major \time 3/4
      a'4 c''2 | bes'4 a'4 g'4 | \break
      g'2. | f'2. \bar "|." }
    \new Staff { \clef bass \key f \major \time 3/4
      f4 <c e g>2 | f4 <c e g>2 |
      \acciaccatura f8 e4 d4 c4 | f2. \bar "|." }
  >>
  \layout { }
}
