\version "2.24.0"
% A chord name's flat (B♭△) set just left of a sixteenth's head on the
% ledger line over the staff, at its height, as an accidental before it
% would stand, but farther from it: the A stays natural.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 15\mm short-indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
  <<
  \new ChordNames \chordmode { f1*3/2:7 bes1*1:maj7 es1*1/2:maj7 c1*1/2:m7 }
  \new PianoStaff <<
  \new Staff {
    \key bes \major \numericTimeSignature \time 12/8
    << { f''4 es''8 es''8 g''4 f''4. es''8 g''8 d''8 } \\ { f'1. } >> | \break
    \defaultTimeSignature \time 4/4 es''16 a''16 <dis'' f'' a''>8 f''8. es''16 f''4. es''8 | des''4 <a' c'' es''>4 <a' c'' es''>8. a''16 g''8. d''16 \bar "|."
  }
  \new Staff {
    \clef bass \key bes \major \numericTimeSignature \time 12/8
    bes,4. c8 r8 f8 a4. bes4 bes8 |
    \defaultTimeSignature \time 4/4 f4 a2 g4 | d4 f2 es4 \bar "|."
  }
  >>
  >>
  \layout { }
}
