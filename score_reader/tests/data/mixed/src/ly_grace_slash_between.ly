\version "2.24.0"
% An acciaccatura of the bass staff over its top line, its slash standing
% nearer the treble staff than its own.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new PianoStaff <<
    \new Staff { \time 4/4 << { g''1 } \\ { e'2. r4 } >> | c''1 \bar "|." }
    \new Staff { \clef bass \time 4/4 b2 \acciaccatura d'8 c'8 c'8 b4 | c1 }
  >>
  \layout { }
}
