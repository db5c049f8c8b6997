\version "2.24.0"
% Accuracy piece "duet", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 4/4
  \key f \major
  << { c''2. a'16 bes'16 c''16 d''16 } \\ { d'2. a4 } >> |
  << { a'16 r16 bes'16 bes'16 c''8 r8 f''2 } \\ { a4 bes4 d'4 c'4 } >> |
  e''8 d''8 bes'8. a'16 g'16 c''16 bes'16 r16 d''4 |
  << { ces''4 a'8 c''8 c''2 } \\ { c'2 d'2 } >> | \break
  << { d''2 e''8. r16 e''8 c''8 } \\ { c'2 e'4 e'4 } >> |
  << { a'16 bes'16 r16 e''16 c''16 d''16 d''16 e''16 a''16 ges''16 a''8 e''4 } \\ { d'2. e'4 } >> |
  g''8 a''8 e''8 d''8 bes'16 r16 f'8 g'8 bes'8 |
  f'8 bes'8 d''8 c''8 d''4 d''8 f''8 | \break
  << { e''4 a''16 g''16 f''16 g''16 g''4 d''8 d''8 } \\ { bes8 d'8 e'4 d'8 e'8 bes4 } >> |
  << { c''2 d''4 d''4 } \\ { f8 g8 a4 g4 e4 } >> |
  bes'2 a'8 a'8 d''8 e''8 |
  f''8. g''16 f''16 e''16 g''8 e''4 f''8 e''8 | \break
  << { c''16 d''16 r8 c''4 d''2 } \\ { e2. f4 } >> |
  d''4 d''8. e''16 f''2 |
  e''4 f''16 e''16 r16 f''16 a''2 |
  << { g''16 f''16 a''16 g''16 e''2 a''16 g''16 g''16 e''16 } \\ { g2. a4 } >> |
  \bar "|."
}
\layout { }
\midi { }
}
