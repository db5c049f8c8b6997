\version "2.24.0"
% Accuracy piece "jig", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 6/8
  \key a \major
  \set Score.repeatCommands = #'(start-repeat) gis''2. |
  a''2. |
  gis''8 d''8 r8 b'4. |
  b'2. | \break
  \set Score.repeatCommands = #'(end-repeat start-repeat) e''4. r4. |
  fis''4. fis''8 d''8 cis''8 |
  \set Score.repeatCommands = #'((volta "1.")) b'8 cis''8 r8 b'8. cis''16 bes'8 |
  \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) cis''8 des''8 b'8 gis'4. | \break
  \set Score.repeatCommands = #'((volta #f)) gis'4. a'4. |
  a'4. gis'4. |
  a'8 r8 r8 d''8. cis''16 e''8~ |
  e''4. d''4.~ | \break
  d''4. d''4.~ |
  d''4. e''8. d''16 e''8 |
  fis''2. |
  e''4 d''8 d''4 b'8~ | \break
  b'4. fis'8. gis'16 a'8~ |
  a'4. b'4 g'8~ |
  g'4. g'8 a'8 fis'8~ |
  fis'4. gis'4 a'8 |
  \bar "|."
}
\layout { }
\midi { }
}
