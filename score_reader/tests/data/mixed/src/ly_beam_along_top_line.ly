\version "2.24.0"
% A bass staff whose flat beams of low notes lie along its top line, the
% beam's edges drawn just above and below the line.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new PianoStaff <<
    \new Staff {
      \key es \major \numericTimeSignature \time 3/8
      g'8. f'16 r8 | <d' f' as'>4 d''16. as'32 | as'4 bes'8 \bar "|."
    }
    \new Staff {
      \clef bass \key es \major \numericTimeSignature \time 3/8
      as,16 c16 bes,8 as,16 as,16 | bes,8 c8 as,16 bes,16 | es4 f8 \bar "|."
    }
  >>
  \layout { }
}
