\version "2.24.0"
% A pickup of two staves before a start repeat, the lower staff in two
% voices whose notes a second apart stand side by side, the lower voice's
% set right of the upper's.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new StaffGroup <<
    \new Staff { \clef treble \key d \major \time 3/8 \partial 8
      << { a'16 d''16 } \\ { cis'16. r32 } >>
      \repeat volta 2 { b'8. a'16 e'8 | d''4. } }
    \new Staff { \clef bass \key d \major \time 3/8 \partial 8
      << { b,16 cis16 } \\ { a,8 } >>
      \repeat volta 2 { b,4 a,8 | d4. } }
  >>
  \layout { }
}
