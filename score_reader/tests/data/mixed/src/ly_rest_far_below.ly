\version "2.24.0"
% A lower voice on ledger lines far below a treble staff under an 8va line,
% its rest set below the upper voice's low notes, nearer the bass staff than
% its own.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new PianoStaff <<
    \new Staff {
      \key bes \major \time 3/8
      \ottava #1
      << { es''16 c''16 a'16. bes'32 g'8 } \\ { bes4 r16. d'32 } >> |
      \ottava #0
      bes'4. \bar "|."
    }
    \new Staff { \clef bass \key bes \major \time 3/8 g,4 a,16 r16 | bes,4. }
  >>
  \layout { }
}
