\version "2.24.0"
% Accuracy piece "gavotte", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new PianoStaff <<
\new Staff {
  \autoBeamOn
  \clef treble
  \defaultTimeSignature \time 2/2
  \key g \major
  \set Score.repeatCommands = #'(start-repeat) << { c''4 d''4 es''2 } \\ { a2 d'4. e'8 } >> |
  << { c''4 a'4 b'4 c''4 } \\ { d'1 } >> |
  c''4 g'8 b'8 <e' g' b'>2 |
  c''1 | \break
  \set Score.repeatCommands = #'(end-repeat start-repeat) << { c''2 b'2 } \\ { dis'2 b2 } >> |
  << { ces''2 fis''4 d''8 c''8 } \\ { a2 r2 } >> |
  \set Score.repeatCommands = #'((volta "1.")) << { a'4 b'4 b'4. e''8 } \\ { a2 r2 } >> |
  \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) fis''4 f''4 e''4 e''4 | \break
  \set Score.repeatCommands = #'((volta #f)) fis''4 e''4 d''2 |
  b'4 a'4 a'4. b'8 |
  << { a'4 b'4 fis'2 } \\ { g1 } >> |
  << { fis'4. a'8 c''2 } \\ { g1 } >> | \break
  <fis' a' c''>2 gis'2 |
  << { g'4 r4 g'4 fis'4 } \\ { c'2 r2 } >> |
  << { b'4. es''8 r4. e''8 } \\ { c'1 } >> |
  a''2 fis''4 e''8 fis''8 |
  \bar "|."
}
\new Staff {
  \autoBeamOn
  \clef bass
  \defaultTimeSignature \time 2/2
  \key g \major
  << { g4 b8 c'8 d'4 d'4 } \\ { g,1 } >> |
  b2 <g b d'>2 |
  << { bis2 fis2 } \\ { e,1 } >> |
  << { a2 g2 } \\ { fis,1 } >> |
  a1 |
  << { c'1 } \\ { d,2 d,2 } >> |
  <d fis a>1 |
  << { e1 } \\ { d,2 c,2 } >> |
  a4. a8 g4 a4 |
  b4 a8 r8 a4 e4 |
  fis4. eis8 g4 c'4 |
  <c e g>1 |
  << { des4 r4 dis2 } \\ { d,2 r2 } >> |
  g1 |
  fis4 c8 c8 d4 g4 |
  << { fis1 } \\ { g,1 } >> |
}
>>
\layout { }
\midi { }
}
