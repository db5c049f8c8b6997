\version "2.24.0"
% Mixed piece "mix3_101", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 15\mm short-indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
<<
\new ChordNames \chordmode { as1*1/2:sus4 s1*1/2 as1*1/2 as1*1/4 des1*1/4 as1*1/4:maj7 g1*1/4:dim bes1*1/2:m des1*1/2:maj7 des1*1/4:maj7 es1*1/4 des1*1/4 es1*1/4 as1*1/4:maj7 des1*1/4 des1*1/2:maj7 es1*1/2:sus4 bes1*1/2:m7 es1*1/4:7 des1*1/4 des1*1/2:maj7 s1*1/2 es1*1/2:7 f1*1/2:m7 f1*1/4:m des1*1/4 s1*1/2 f1*1/2:m7 des1*1/2 des1*1/4 bes1*1/4:m7 s1*1/2 des1*1/4 f1*1/4:m7 s1*9/8 s1*9/8 g1*9/8:dim }
\new PianoStaff \with { instrumentName = "Piano" } <<
\new Staff { {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 2/4
  \key as \major
  \set Score.skipBars = ##t
  \tempo "Presto" 4 = 84 << { des''4. es''8 } \\ { des'4 es'4 } >> |
  des''2 |
  bes'16 as'16 c''16 des''16 g''8. f''16 | \break
  << { f''8. c''16 des''4 } \\ { g'4 r4 } >> |
  << { es''4 f''8. as''16 } \\ { des'2 } >> |
  as''8 r4 <cis'' es''>8 |
  \set Score.repeatCommands = #'(start-repeat) << { \tuplet 3/2 { bes'8 g'8 r8 } as'8 bes'16 c''16 } \\ { des'4 r4 } >> | \break
  << { des''8 es''8 des''8 bes'16 as'16 } \\ { es'2 } >> |
  g'8 f'16 bes'16 r16 as'16 bes'16 e''16 |
  \grace des''8 c''8 r8 g'8 as'8 | \break
  \set Score.repeatCommands = #'((volta "1.")) <des' f' as'>2 | \break
  ges'4. <es' gis' bes'>8 |
  \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) as'8. bes'16 <des' f' as'>4 \bar "||" |
  \set Score.repeatCommands = #'((volta #f)) c''4 c''8. as'16 |
  << { f'8. g'16 f'16 g'16 c''8 } \\ { f'4 f'4 } >> | \pageBreak
  g'4 <bes des' f'>8. f'16 |
  f'16 as'16 \acciaccatura as'8 g'8 <gis' bes'>4 |
  \tempo 4 = 64 \ottava #1 c''''16 bes'''16 c''''16 bes'''16 as'''4 | \break
  g'''4 f'''16 g'''16 f'''16 g'''16 |
  as'''2 |
  \ottava #0 f''4 \tuplet 3/2 { as''8 es''8 es''8 } |
  \grace c''8 bes'8. as'16 <ges' bes'>8. c''16 | \break
  << { des''8.. as'32 bes'4 } \\ { g'4 r4 } >> |
  << { as'2 } \\ { des'4 c'4 } >> |
  <f' as' c''>8.. f''32 \grace g''8 f''4 | \break
  \numericTimeSignature \time 9/8 \grace f''16 \grace as''16 g''8 des''16 as'16 des''8 <c'' es''>4 es''8 <as' cis'' es''>4. |
  << { g''4 es''8 bes'16 es''16 es''16 f''16 g''16 f''16 r4. } \\ { g2. r4 c'8 } >> | \break
  << { f''4. g''16 as''16 es''16 es''16 f''16 des''16 r4. } \\ { des'1 g'8 } >> |
  \bar "|."
} }
\new Staff { {
  \autoBeamOn
  \clef bass
  \numericTimeSignature \time 2/4
  \key as \major
  << { des16 bes,16 c16 g,16 c16 g,16 g,16 c16 } \\ { bes,4 r4 } >> |
  \grace es8 des2 |
  c16 as,16 g,16 bes,16 g,4~ |
  g,2~ |
  g,8 as,16 g,16 c8 r16 c16 |
  << { es2 } \\ { bes,2 } >> |
  <es, g, bes,>2 |
  << { as,2 } \\ { c4 c4 } >> |
  << { as,2 } \\ { bes,2 } >> |
  des2 |
  c4 bes,8. as,16 |
  c2 |
  << { es4 f4 } \\ { des4 c4 } >> |
  << { as4. f8 } \\ { c4 as,4 } >> |
  <f, a, c>8. es16 c16 des16 f16 c16 |
  <des, f, as,>8 g,8 c8 <as, c es>8~ |
  <as, c es>4 as8 c'16 \acciaccatura c'8 bes16 |
  \tuplet 3/2 { g8 as8 f8 } g4 |
  f4 g4 |
  << { c'4. bes8 } \\ { g,2 } >> |
  as16 bes16 as16 \acciaccatura as8 g16 as4 |
  bes2 |
  c'8. r16 \tuplet 3/2 { as8 bes8 f8 } |
  << { f2 } \\ { c4 as,4 } >> |
  << { as2 } \\ { g,4 es,4 } >> |
  \numericTimeSignature \time 9/8 <b, des fis>4. g4 f8 des8 as,4~ |
  as,1 <g, bes, des>8 |
  c1 des8 |
} }
>>
>>
\layout { }
\midi { \context { \ChordNames \remove "Note_performer" } }
}
