\version "2.24.0"
% A two-page minuet for harp in 3/4 in C major, in chords under a
% melody on one staff, C3 to F5; near its first page's end a bar is
% followed by one that begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key c \major
  <c e g>4 e'4 g'4 | <f a c'>4 a'4 f'4 | <g b d'>4 d''8 c''8 b'4 | <c e g c'>2. | \break
  <a c' e'>4 c''4 a'4 | <f a d'>4 d''4 f''4 | <g b d'>4 b'8 a'8 g'4 | <g b d' f'>2. | \break
  <e g c'>4 g'4 c''4 | <f a c'>4 a'4 c''4 | <f a c'>4 a'4 d''4 | <g b d'>2. | \pageBreak
  <c e g>4 e''4 c''4 | <d f a>4 f''4 d''4 | <g b d'>4 b'8 c''8 d''4 | <c e g c'>2. | \break
  <a c' e'>4 e'4 a'4 | <d f a>4 f'4 d''4 | <e g b>4 g'8 a'8 b'4 | <a c' e' a'>2. | \break
  <f a c'>4 c''4 a'4 | <d f a>4 d''4 f''4 | <g b d'>4 d''8 b'8 g'4 | <c e g c'>2. |
  \bar "|."
}
\layout { }
\midi { }
}
