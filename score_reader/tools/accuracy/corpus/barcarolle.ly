\version "2.24.0"
% Accuracy piece "barcarolle", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new PianoStaff <<
\new Staff {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 6/8
  \key bes \major
  c''8 f''8 es''8 f''4. |
  d''8 d''8 as'8 c''8 d''8 a'8~ |
  a'4. r8 c''8 es''8~ |
  es''4. r4. | \break
  d''4. g''4.~ |
  g''4. es''8. f''16 \grace g''8 f''8 |
  g''8 \grace a''8 g''8 es''8 c''4.~ |
  c''4. \grace g''8 f''4 f''8~ | \break
  f''4. f''4.~ |
  f''4. a''4. |
  f''2. |
  f''8 r8 \grace bes''8 a''8 r4. | \break
  a''4. g''8. es''16 g''8 |
  a''4 es''8 g''4.~ |
  g''4. f''8. r16 g''8 |
  a''8 g''8 a''8 f''4. |
  \bar "|."
}
\new Staff {
  \autoBeamOn
  \clef bass
  \numericTimeSignature \time 6/8
  \key bes \major
  fes4. \grace g8 f4.~ |
  f4. d4. |
  c4. \grace es8 d4. |
  es2. |
  c4. d4. |
  d4 c8 f4 \grace g8 f8~ |
  f4. es4. |
  d4. g4. |
  bes4. bes8 bes8 a8 |
  \grace g8 f4. g4. |
  g4. as4. |
  f2. |
  bes4. r4. |
  d'4. a4.~ |
  a4. bes4. |
  a2. |
}
>>
\layout { }
\midi { }
}
