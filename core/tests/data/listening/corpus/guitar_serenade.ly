\version "2.24.0"
% A two-page serenade for nylon-string guitar in 3/4 in A minor, a bass and
% chords under a melody, written as it sounds, E2 to E5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key a \minor
  a,4 <c' e'>4 <c' e' a'>4 | e,4 <b d' e'>4 <b d' gis'>4 | a,4 <c' e' a'>4 c''8 b'8 | <a c' e' a'>2. | \break
  d4 <f' a'>4 <f' a' d''>4 | g,4 <d' f' b'>4 <d' f' g'>4 | c4 <e' g' c''>4 e''8 d''8 | <c e g c'>2. | \break
  f4 <a c' f'>4 <a c' a'>4 | d4 <f a d'>4 <f a f'>4 | e4 <gis b e'>4 <gis b d'>4 | <e gis b e'>2. | \pageBreak
  a,4 <c' e' a'>4 <c' e' c''>4 | g,4 <b d' g'>4 <b d' b'>4 | f4 <a c' f'>4 a'8 g'8 | <e gis b e'>2. | \break
  a,4 <a c' e'>4 <a c' a'>4 | d4 <a d' f'>4 <a d' d''>4 | g,4 <g b d'>4 b'8 a'8 | <c e g c'>2. | \break
  f4 <a c' f'>4 <a c' a'>4 | d4 <f a d'>4 <f a f'>4 | e4 <gis b d'>4 <gis b e'>4 | <a, e a c'>2. |
  \bar "|."
}
\layout { }
}
