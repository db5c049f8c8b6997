\version "2.24.0"
% Accuracy piece "chorale", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new PianoStaff <<
\new Staff {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 4/4
  \key f \major
  << { g''8 fis''8 as''4 g''4 ges''4 } \\ { c'2 g2 } >> |
  << { a''4 a''8 e''8 r8 r8 d''4 } \\ { bes4 f8 g8 ces'2 } >> |
  << { g''2. d''16 c''16 d''8 } \\ { d'2. bes4 } >> |
  << { f''8 c''8 c''8 r8 r16 e''16 g''8 e''4 } \\ { e'4 cis'8 c'8 e'8. r16 e'8 c'8 } >> | \break
  d''2 bes'16 a'16 g'8 bes'16 a'16 a'16 g'16 |
  << { eis'8 g'8 r8. a'16 f'2 } \\ { bes2 r4 a4 } >> |
  << { g'4 f'2 g'8. a'16 } \\ { g2 fes8 e8 e4 } >> |
  << { a'8 g'8 f'16 g'16 f'8 g'4 r4 } \\ { f4 f2 e4 } >> | \break
  << { c''2. a'4 } \\ { f4 bes2 g8 r8 } >> |
  c''8 g'8 g'4 c''2 |
  bes'8 a'8 bes'8 d''8 bes'8. a'16 c''8 bes'8 |
  g'4 f'4 r4 a'4~ | \break
  a'4 g'8 a'8 g'4 f'4 |
  << { g'4 a'8 a'8 a'2 } \\ { f4 bes2. } >> |
  << { g'8 g'8 bes'2. } \\ { c'4 r2. } >> |
  << { bes'8 bes'8 r4 c''4 d''8 g''8 } \\ { d'2. c'4 } >> |
  \bar "|."
}
\new Staff {
  \autoBeamOn
  \clef bass
  \numericTimeSignature \time 4/4
  \key f \major
  << { f2. d4 } \\ { e,8 d,8 e,4 f,8 e,8 d,8 f,8 } >> |
  e2 e4 d4~ |
  d4 e2.~ |
  e4 d8 f8 es4 g4 |
  << { f4 g4 g2 } \\ { e,4 f,2. } >> |
  c'2 r2 |
  g4 bes16 d'16 d'16 c'16 bes4 a16 a16 bes8 |
  << { f2 e4 a4 } \\ { bes,2 a,4 e,4 } >> |
  d'2 a4 bes4~ |
  bes4 c'2 a4 |
  << { a2. g4 } \\ { g,2. bes,4 } >> |
  << { a16 e16 e8 c4 d16 c16 f16 g16 f16 c16 d8 } \\ { g,4 d,2. } >> |
  f2. d4 |
  << { e4 c2 d4 } \\ { e,8 a,8 g,8 a,8 r2 } >> |
  << { e4 r2 d4 } \\ { f,2. g,8. a,16 } >> |
  f2 d2 |
}
>>
\layout { }
\midi { }
}
