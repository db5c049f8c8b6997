\version "2.24.0"
% A grace note opening the first bar of a system on the lower staff only:
% LilyPond sets it at the end of the system before, after its last bar line.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new PianoStaff <<
    \new Staff { \numericTimeSignature \time 3/4 c''4 d''4 e''4 | f''2. | \break g''4 f''4 e''4 | d''2. \bar "|." }
    \new Staff { \clef bass \numericTimeSignature \time 3/4 c2. | g,2. | \grace b,8 c4 e4 g4 | \grace { f16 a16 } g2. }
  >>
  \layout { }
}
