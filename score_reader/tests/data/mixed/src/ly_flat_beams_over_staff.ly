\version "2.24.0"
% Flat beams over the staff, the two rows of their edges just above its top
% line, and the feet of stems under them on that line.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 ragged-last = ##f }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
<<
\new ChordNames \chordmode { g1*3/8:sus4 s1*3/8 b1*3/8:dim f1*3/8 }
\new Staff { {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 3/8
  \key c \major
  ais'16 f'16 b'8 c''16 \grace f'16 \grace a'16 g'16~ |
  g'8 e'16 a'16 b'16. f'32~ |
  f'8. g'16 g'8~ |
  g'8 a'16. b'32 ges'16 e'16 \bar "|." |
} }
>>
\layout { }
}
