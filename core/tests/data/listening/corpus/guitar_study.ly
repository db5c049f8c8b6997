\version "2.24.0"
% A two-page study for classical guitar in 4/4 in E minor, written an
% octave above sounding, E3 to G5 as written, in broken chords with thirds
% at its cadences.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key e \minor
  e8 b8 e'8 g'8 b'4 g'4 | a8 c'8 e'8 a'8 c''4 a'4 | fis8 a8 d'8 fis'8 a'4 d''4 | <g' b'>2 <e' g'>2 | \break
  c'8 e'8 g'8 c''8 e''4 c''4 | b8 dis'8 fis'8 b'8 dis''4 b'4 | e'4 g'8 fis'8 e'4 dis'4 | e'2 b2 | \break
  g8 b8 d'8 g'8 b'4 d''4 | fis'8 a'8 c''8 a'8 fis'4 d'4 | e'8 g'8 b'8 g'8 e''4 d''4 | <g' b'>2. <fis' a'>4 | \pageBreak
  a8 c'8 e'8 a'8 c''4 e''4 | d''8 c''8 b'8 a'8 g'4 fis'4 | g8 b8 d'8 g'8 b'4 g'4 | <fis' a'>2 <dis' b'>2 | \break
  e'8 g'8 b'8 e''8 g''4 e''4 | c''8 b'8 a'8 g'8 fis'4 e'4 | a8 c'8 fis'8 a'8 <fis' c''>4 <dis' b'>4 | <e' g'>2 e2 | \break
  c'8 e'8 a'8 c''8 e''4 c''4 | b8 dis'8 fis'8 a'8 b'4 a'4 | g'4 fis'8 e'8 dis'4 fis'4 | <e' g'>1 |
  \bar "|."
}
\layout { }
}
