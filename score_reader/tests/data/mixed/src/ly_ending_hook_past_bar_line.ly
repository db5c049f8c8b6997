\version "2.24.0"
% A first ending whose hook LilyPond sets a couple of spaces past the bar
% line (after a bar of two voices), the second ending running on over the next
% system: violin and cello, the first eleven bars of a mixed piece.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 15\mm short-indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
<<
\new Staff \with { instrumentName = "Violin" } { {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 3/4
  \key c \major
  \set Score.skipBars = ##t
  \tempo 4 = 124 \partial 8*1 << { a'8 } \\ { f'8 } >> |
  \tuplet 3/2 { g'4 f'4 f'4 } g'8 <a' c''>8 |
  <e' g' b'>2. | \break
  c''4 g'4 a'4 |
  \set Score.repeatCommands = #'(start-repeat) << { e'4 r8 f'8 r8.. e'32 } \\ { g'2. } >> |
  <b des' f'>2 <a c' e'>8. a'16 | \break
  \grace e'16 \grace g'16 f'2 <c' e'>8. a'16 |
  << { d''8. c''16 d''8. c''16 b'8 c''8 } \\ { d'2 e'4 } >> |
  \set Score.repeatCommands = #'((volta "1.")) c''8 fis''8 r8.. r32 e''8. f''16 |
  \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) << { e''4. d''8 b'4 } \\ { b2 r4 } >> | \break
  e''4. f''8 <cis'' e''>4 \bar "||" |
  \set Score.repeatCommands = #'((volta #f)) << { d''16 e''16 c''8 d''4 r8. a'16 } \\ { b2 d'4 } >> \bar "|." |
} }
\new Staff \with { instrumentName = "Cello" } { {
  \autoBeamOn
  \clef bass
  \numericTimeSignature \time 3/4
  \key c \major
  \partial 8*1 << { d8 } \\ { f,8 } >> |
  <f, a, c>8. a,16 a,8. g,16 a,8 <g, b,>8~ |
  <g, b,>16 \grace d8 c16 b,16 ais,16 d16 c16 f16 e16 f8. g16 |
  \tuplet 3/2 { a8 <e g>8 a8 } <b, d f>8.. f32 d16 g16 <b, d f>8 |
  \grace f16 \grace a16 ges16 a16 b16 c'16 a4 g16 a16 g8 |
  a4 g2 |
  a2. |
  << { g2 f4 } \\ { e,2 r4 } >> |
  \grace f8 e4 <b, d fis>4 <f, a, c>4 |
  << { c2. } \\ { c,2 c,4 } >> |
  << { e2 d16 r16 c8 } \\ { e,2 r4 } >> |
  b,4 c4 <e, g, b,>4 \bar "|." |
} }
>>
\layout { }
}
