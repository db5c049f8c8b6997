\version "2.24.0"
% A two-page courante for harpsichord in 3/4 in A minor, a melody over
% chords, D3 to A5; near its first page's end a bar is followed by one that
% begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key a \minor
  <a c' e'>4 e''8 d''8 c''4 | <d f a>4 a'8 b'8 c''4 | <e gis b>4 b'8 a'8 gis'4 | <a c' e'>2 a'4 | \break
  <c' e' g'>4 g''8 f''8 e''4 | <f a c'>4 c''8 d''8 e''4 | <d f a>4 f''8 e''8 d''4 | <e gis b>2 e''4 | \break
  <a c' e'>4 c''8 b'8 a'4 | <d f a>4 d''8 c''8 b'4 | <d f a>4 d''8 c''8 f''4 | <e gis b>2. | \pageBreak
  <c' e' g'>4 e''8 f''8 g''4 | <f a c'>4 a''8 g''8 f''4 | <g b d'>4 d''8 e''8 f''4 | <c' e' g'>2 c''4 | \break
  <a c' e'>4 c''8 d''8 e''4 | <d f a>4 f''8 e''8 d''4 | <b d' f'>4 d''8 c''8 b'4 | <e gis b>2 gis'4 | \break
  <a c' e'>4 a'8 b'8 c''4 | <d f a>4 f'8 e'8 d'4 | <e gis b>4 e''8 d''8 b'4 | <a c' e' a'>2. |
  \bar "|."
}
\layout { }
\midi { }
}
