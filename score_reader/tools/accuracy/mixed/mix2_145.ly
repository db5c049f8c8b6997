\version "2.24.0"
% Mixed piece "mix2_145", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 15\mm short-indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
<<
\new ChordNames \chordmode { f1*1/4 f1*1 c1*1/2 f1*1/2:maj7 d1*1:m7 f1*1:maj7 a1*1:m s1*1 d1*1:m d1*1:m7 c1*1/2:sus4 c1*1/2:maj7 g1*1 a1*1:m7 s1*1 f1*1/2 b1*1/2:dim g1*1:sus4 c1*1 a1*1:m7 }
\new PianoStaff \with { instrumentName = "Piano" } <<
\new Staff { {
  \autoBeamOn
  \clef treble
  \defaultTimeSignature \time 2/2
  \key c \major
  \set Score.skipBars = ##t
  \tempo "Allegro" 2 = 80 \partial 4*1 d''4 |
  \set Score.repeatCommands = #'(start-repeat) << { \tuplet 3/2 { c''4 d''4 e''4 } f''4 e''4 } \\ { e'4 g'2 r4 } >> |
  << { e''2 \tuplet 3/2 { a''4 f''4 g''4 } } \\ { g'4 f'4 r4 g'4 } >> |
  as''2 \tuplet 3/2 { e''4 f''4 g''4 } | \break
  \set Score.repeatCommands = #'((volta "1.")) << { f''4. g''8 \tuplet 3/2 { a''4 e''4 f''4 } } \\ { g'4 d'4 e'2 } >> |
  \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) g''2 \tuplet 3/2 { d''4 <fis' a' c''>4 c''4 } |
  d''1 \bar "||" |
  \set Score.repeatCommands = #'((volta #f)) b'2 <dis' f'>2 | \break
  <c' e'>2 r4 e'4~ |
  e'2 f'4. r8 |
  g'1 |
  f'4. a'8 <a cis' e'>2 |
  << { e'1 } \\ { f'4 r4 e'4 d'4 } >> | \break
  f'4 \grace e'16 \grace g'16 f'4 g'2 |
  c''2. <e' g' b'>4 |
  <a' c'' e''>1~ |
  <a' c'' e''>4. b'8 \tuplet 3/2 { e''4 r4 r4 } |
  \bar "|."
} }
\new Staff { {
  \autoBeamOn
  \clef bass
  \defaultTimeSignature \time 2/2
  \key c \major
  \partial 4*1 <b, d f>4 |
  << { e4 g4 a2 } \\ { e,2 e,4 f,4 } >> |
  << { e2 c2 } \\ { d,2. c,4 } >> |
  b,1 |
  a,8 \grace b,8 a,8 a,8 b,8 \tuplet 3/2 { a,4 b,4 c4 } |
  << { b,4. d8 a,2 } \\ { f,4 f,2. } >> |
  << { a,1 } \\ { c,2. d,4 } >> |
  <f, a, c>2 <g, b, d>2 |
  d4 <ais, c>4 a,2 |
  \grace g,16 \grace b,16 a,4 <c, e, g,>4 a,2 |
  << { d2. c4 } \\ { c,2. c,4 } >> |
  << { d1 } \\ { c,1 } >> |
  << { d1 } \\ { d,2 c,2 } >> |
  << { g2. f4 } \\ { f,1 } >> |
  d1 |
  <ais, c>4 <e, ges, b,>4 \grace c16 \grace e16 d2~ |
  d1 |
} }
>>
>>
\layout { }
\midi { \context { \ChordNames \remove "Note_performer" } }
}
