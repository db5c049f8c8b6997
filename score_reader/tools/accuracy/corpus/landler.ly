\version "2.24.0"
% Accuracy piece "landler", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 3/8
  \key des \major
  es''8 as''8 ges''8 |
  des''4. |
  fis''8 f''8 es''8~ |
  es''4. |
  as''4. | \break
  ges''4 \grace ges''8 fis''8 |
  c''8 \grace des''8 c''8 des''8 |
  g''8 as''8 r8 |
  f''4. |
  \grace f''8 es''4.~ | \break
  es''4. |
  ges''4. |
  f''8 f''8 as''8~ |
  as''4. |
  \grace as''8 ges''8 as''8 es''8~ | \break
  es''4.~ |
  es''4. |
  ges''8 es''8 ges''8~ |
  ges''4. |
  f''8 es''8 des''8~ | \break
  des''4. |
  bes'4 ges'8 |
  as'8 bes'8 as'8 |
  as'4. |
  ges'4. |
  \bar "|."
}
\layout { }
\midi { }
}
