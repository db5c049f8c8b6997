\version "2.24.0"
% A two-page chaconne for piano in 3/4 in A minor, chords under a
% melody, A2 to A5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key a \minor
  <a c' e'>4 e''4 c''4 | <f a c'>4 a'4 f''4 | <g b d'>4 d''4 b'4 | <c' e' g'>2. | \break
  <d' f' a'>4 a''4 f''4 | <b d' g'>4 g''4 d''4 | <c' e' a'>4 e''4 c''4 | <b d' e' gis'>2. | \break
  <a c' e'>4 c''4 e''4 | <d' f' a'>4 f''4 d''4 | <b d' f'>4 gis'4 b'4 | <a c' e' a'>2. | \pageBreak
  <c e g>4 g'4 c''4 | <f a c'>4 c''4 a'4 | <d f a>4 a'4 f'4 | <e gis b>2. | \break
  <a, c e>4 e'4 a'4 | <g, b, d>4 d'4 g'4 | <c e g>4 g'4 e'4 | <f a c'>2. | \break
  <d f a>4 f'4 a'4 | <e gis b>4 b'4 d''4 | <e gis b d'>4 e''4 gis'4 | <a, c e a>2. |
  \bar "|."
}
\layout { }
\midi { }
}
