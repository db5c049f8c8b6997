\version "2.24.0"
% A lower voice on ledger lines far under a treble staff whose closing eighth
% rest LilyPond sets out there too, in a bar spread over the whole line, well
% after its last note.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 ragged-right = ##f }
\score {
  \new PianoStaff <<
    \new Staff {
      \key e \major \time 9/8
      e'2. b'16 cis'' dis'' e'' fis'' gis'' \bar "|."
    }
    \new Staff {
      \key e \major \time 9/8
      << { e4 dis8 e8 dis16 a,16 a,8 gis,4. } \\ { a,2. b,4 r8 } >> \bar "|."
    }
  >>
  \layout { }
}
