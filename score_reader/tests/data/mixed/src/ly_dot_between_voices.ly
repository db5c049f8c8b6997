\version "2.24.0"
% A dot in the space between two voices' heads on neighbouring lines, a
% whole note of the lower voice and a dotted quarter of the upper one in one
% column; and, below, a unison of a dotted quarter beside a dotted whole.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new PianoStaff <<
    \new Staff {
      \clef treble \time 12/8
      << { e'4. e'8 a'4 a'4. g'4. } \\ { g'1 d'2 } >> |
      << { c''4. a'8 b'4 c''4. d''4. } \\ { e'1 g'2 } >> \bar "|."
    }
    \new Staff {
      \clef bass \time 12/8
      << { a,4. b,4. e8 gis16 r16 r8 gis4 a8 } \\ { a,1. } >> |
      c1. |
    }
  >>
  \layout { }
}
