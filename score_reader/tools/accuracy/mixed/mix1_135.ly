\version "2.24.0"
% Mixed piece "mix1_135", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 15\mm short-indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
<<
\new PianoStaff \with { instrumentName = "Piano" } <<
\new Staff { {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 3/8
  \key f \major
  \set Score.skipBars = ##t
  \tempo "Andante" 8 = 64 \partial 8*1 bes'8 |
  c''16. d''32 e''8 f''16 e''16 |
  fis''16. c''32 d''16 f''16 f''8 |
  a''16 e''16 r8 d''16 d''16 | \break
  \set Score.repeatCommands = #'(start-repeat) e''4 e''16 d''16 |
  bes'8 c''16. e''32 bes'8 |
  d''8 d''16 e''16 e''16 a''16~ |
  a''16 g''16 g''16 g''16 d''16 c''16 | \break
  \set Score.repeatCommands = #'((volta "1.")) a'4 e'8 |
  \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) f'16. a'32 <e' g' bes'>8 f'8 \bar "||" |
  \set Score.repeatCommands = #'((volta #f)) e'8 f'8 e'16. f'32 |
  bes'16 c''16 g'8 a'16 d''16 | \break
  f''16 g''16 f''8 g''16 a''16 |
  e''8 f''16 g''16 d''16 as'16 |
  e'8. g'16 g'8~ |
  g'16 f'16 f'16. bes'32 d''16. e''32 | \break
  f''16 f''8 c''16 bes'8 |
  a'8 e'16 f'16 e'16. g'32 |
  a'8 c''16 e''16 <f'' a''>8 |
  \bar "|."
} }
\new Staff { {
  \autoBeamOn
  \clef bass
  \numericTimeSignature \time 3/8
  \key f \major
  \partial 8*1 g16 a16 |
  a8. g16 bes8 |
  bes16 f16 f16. a32 a8 |
  f4 e8 |
  gis4 a8 |
  <fis a c'>4 c'8 |
  bes8 f8 f16 c16 |
  bes,4 d8 |
  a,8 bes,16 c16 f8 |
  <c e>4 f8 |
  <g, bes, d>4 c16. g,32 |
  bes,8 c8 e16 e16 |
  bes,4 a,16. bes,32 |
  a,4 bes,16 bes,16 |
  c4 d8 |
  d16 d16 e16 f16 g16. f32 |
  <e g>4 f16. bes32 |
  a4 bes16 c'16 |
  a4 bes8 |
} }
>>
>>
\layout { }
\midi { \context { \ChordNames \remove "Note_performer" } }
}
