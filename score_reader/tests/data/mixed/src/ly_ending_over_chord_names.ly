\version "2.24.0"
% A first ending at a system's end, its bracket set over a line of chord names that
% stands over the tempo mark, more than nine spaces over the staff; the second
% ending opens the next system.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 15\mm short-indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
<<
\new ChordNames \chordmode { s1*3/4 cis1*3/4:dim b1*3/4:m7 g1*3/8:maj7 a1*3/8:7 s1*3/4 d1*3/4:maj7 }
\new Staff \with { instrumentName = "Flute" } { {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 3/4
  \key d \major
  \tempo "Allegro" 4 = 68 cis''4 <a' cis'' es''>8. cis''16 \tuplet 3/2 { e''8 <a' cis'' e''>8 r8 } |
  << { g''4 fis''8 e''8 a''4 } \\ { e'4 e'4 r4 } >> |
  \set Score.repeatCommands = #'((volta "1.")) e''2 a''4 | \break
  \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) g''8 e''8 b'8 g'8 fis'4 |
  b'8. e''16 g''4 fis''8. d''16 \bar "||" |
  \set Score.repeatCommands = #'((volta #f)) << { a'4 g'4 fis'4 } \\ { e'4 g'4 e'4 } >> \bar "|." |
} }
>>
}
