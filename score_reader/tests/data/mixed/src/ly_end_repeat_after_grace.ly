\version "2.24.0"
% An end repeat into a second ending whose first bar opens with a grace note
% and a clef change on the lower staff only: LilyPond sets both after the
% plain bar line, and the repeat sign after them.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new PianoStaff <<
    \new Staff { \numericTimeSignature \time 2/2
      \set Score.repeatCommands = #'(start-repeat) c''2 d''2 |
      \set Score.repeatCommands = #'((volta "1.")) e''2 f''2 |
      \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) g''1 |
      \set Score.repeatCommands = #'((volta #f)) c''1 \bar "|." }
    \new Staff { \clef treble \numericTimeSignature \time 2/2 e'2 g'2 | c'2 a'2 | \clef bass \grace a8 g1 | c1 }
  >>
  \layout { }
}
