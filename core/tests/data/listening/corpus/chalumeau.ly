\version "2.24.0"
% A three-page clarinet dance in 6/8 at concert pitch, in the low
% register.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 6/8 \key a \minor
  e4 a8 c'4 e'8 | d'4 c'8 b4 a8 | gis4 b8 e'4 d'8 | c'4. a4. | \break
  a4 c'8 e'4 a'8 | g'4 f'8 e'4 d'8 | c'4 e'8 d'4 b8 | e'4. e4. | \break
  f4 a8 c'4 f'8 | e'4 d'8 c'4 b8 | a4 c'8 b4 gis8 | a4. e4. | \pageBreak
  c'4 d'8 e'4 f'8 | g'4 e'8 c'4 g8 | a4 b8 c'4 d'8 | e'4. g4. | \break
  f4 g8 a4 b8 | c'4 a8 f4 d8 | e4 gis8 b4 e'8 | d'4. b4. | \break
  c'4 b8 a4 g8 | f4 e8 d4 f8 | e4 a8 gis4 b8 | a4. e'4. | \pageBreak
  d'4 c'8 b4 a8 | gis4 a8 b4 e8 | a4 c'8 e'4 a'8 | g'4. e'4. | \break
  f'4 e'8 d'4 c'8 | b4 a8 gis4 b8 | e'4 d'8 b4 gis8 | a4. a4. |
  \bar "|."
}
\layout { }
}
