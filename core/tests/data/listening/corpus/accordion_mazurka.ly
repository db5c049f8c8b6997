\version "2.24.0"
% A two-page mazurka for accordion in 3/4 in A minor, a melody over
% chords, G-sharp 3 to G5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key a \minor
  <a c' e'>4 a'8. b'16 c''4 | <gis b e'>4 b'8. c''16 d''4 | <a c' e'>4 e''4 d''8 c''8 | <gis b e'>4 b'2 | \break
  <a c' f'>4 c''8. d''16 e''4 | <c' e' g'>4 g''4 f''8 e''8 | <b d' f'>4 e''4 d''8 b'8 | <a c' e'>4 a'2 | \break
  <c' e' g'>4 g'8. a'16 c''4 | <b d' g'>4 d''8. e''16 f''4 | <c' e' g'>4 e''4 <d' f' a'>4 | <b d' g'>4 g'4 b'4 | \pageBreak
  <c' e' g'>4 c''8. d''16 e''4 | <d' f' a'>4 f''8 e''8 d''4 | <gis b e'>4 e''4 b'4 | <a c' e'>4 a'2 | \break
  <d' f' a'>4 a'8. b'16 c''4 | <d' f' b'>4 d''8. c''16 b'4 | <c' e' a'>4 c''4 e''4 | <b d' e' gis'>4 b'2 | \break
  <a c' e'>4 e''8. f''16 e''4 | <a d' f'>4 d''8 c''8 b'4 | <a c' e'>4 c''4 <gis b e'>4 | <a c' e' a'>2. |
  \bar "|."
}
\layout { }
}
