\version "2.24.0"
% A lower voice's rest under an 8va line, set below its staff's low notes
% so far down that it stands close over the bass staff's top line, in a bar
% where the bass staff has no room for it.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new PianoStaff <<
    \new Staff {
      \key d \major \numericTimeSignature \time 6/8
      \ottava #1 a'''8 b'''16 fis'''16 e'''8 g'''4. |
      << { b'2. } \\ { g'2 r4 } >> |
      \ottava #0 d''4. cis''4. \bar "|."
    }
    \new Staff {
      \clef bass \key d \major \numericTimeSignature \time 6/8
      g2. |
      a4. b4.~ |
      b2. \bar "|."
    }
  >>
  \layout { }
}
