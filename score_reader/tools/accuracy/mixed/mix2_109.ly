\version "2.24.0"
% Mixed piece "mix2_109", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 15\mm short-indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
<<
\new ChordNames \chordmode { d1*1/4:dim d1*3/4:dim es1*3/4:sus4 s1*3/4 s1*1 bes1*1/2:sus4 bes1*1/2:7 bes1*1:sus4 as1*1/2 es1*1/2 f1*1:m c1*1:m7 }
\new Staff \with { instrumentName = "Voice" } { \new Voice = "melody" {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 3/4
  \key es \major
  \set Score.skipBars = ##t
  \autoBeamOff
  \tempo "Allegro" 4 = 92 \partial 4*1 bes'4 |
  \set Score.repeatCommands = #'(start-repeat) bes'8 g'8 as'8 f'8 <c' es' g'>8. bes'16 |
  c''2 <g' bes' d''>4 | \break
  <as' c'' es''>2 es''8. d''16 |
  \numericTimeSignature \time 2/2 <g' bes'>2 g'4 <fis' as'>4 |
  d''4 <ges' bes'>4 as'4 g'4 | \break
  \set Score.repeatCommands = #'((volta "1.")) \ottava #1 g'''4 bes'''4 bes'''4 as'''4 |
  f'''2 g'''8 f'''8 r4 |
  \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) as'''2. f'''4 |
  \ottava #0 es''1 |
  \set Score.repeatCommands = #'((volta #f))
} }
\new Lyrics \lyricsto "melody" { now is new light home here then now falls love sing here here new well on and here sing new the all well the home soft on the of }
\new PianoStaff \with { instrumentName = "Piano" } <<
\new Staff { {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 3/4
  \key es \major
  \partial 4*1 d''8. d''16 |
  c''4 <g' bes' d''>8. f''16 dis''4 |
  as'4 d''4 <bes' dis'' f''>4 |
  d''2 \tuplet 3/2 { as'8 r8 g'8 } |
  \numericTimeSignature \time 2/2 << { bes'4 c''4 as'2 } \\ { g'2. f'4 } >> |
  <c' e' g'>4 <es' g'>4 as'2 |
  as'4 d''4 \tuplet 3/2 { c''4 r4 g'4 } |
  <bes d' f'>4. e'8 as'2 |
  << { d''2. g''4 } \\ { g'2 d'4 es'4 } >> |
  d''4 d''4 <ges' bes' d''>4 c''4 |
} }
\new Staff { {
  \autoBeamOn
  \clef bass
  \numericTimeSignature \time 3/4
  \key es \major
  \partial 4*1 as4 |
  g8 \acciaccatura f8 es8 d8 f8 d4 |
  es2 <es, g, bes,>4 |
  as,4 c2~ |
  \numericTimeSignature \time 2/2 c2 es2 |
  <d f>4. \grace g8 f8 g4. f8 |
  d1 |
  as,4 bes,4 as,2 |
  d2 \tuplet 3/2 { c4 b,4 g,4 } |
  as,4 bes,4 <f, as, c>2 |
} }
>>
>>
\layout { }
\midi { \context { \ChordNames \remove "Note_performer" } }
}
