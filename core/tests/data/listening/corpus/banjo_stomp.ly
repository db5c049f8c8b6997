\version "2.24.0"
% A two-page stomp for banjo in 4/4 in C major, a melody over chords, D3
% to E5; near its first page's end a bar is followed by one that begins
% the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key c \major
  <c' e' g'>4 g'8 c''8 e''4 c''4 | <f a c'>4 c'8 f'8 a'4 f'4 | <g b d'>4 d'8 g'8 b'4 g'4 | <c' e' g'>2 c''2 | \break
  <a c' e'>4 e'8 a'8 c''4 a'4 | <d f a>4 a8 d'8 f'4 a'4 | <g b d'>4 b8 d'8 g'4 f'4 | <c' e' g'>2 r2 | \break
  <f a c'>4 a'8 c''8 a'4 f'4 | <c' e' g'>4 e'8 g'8 c''4 g'4 | <c' e' g'>4 e'8 g'8 d'4 e'4 | <g b d'>2 g'2 | \pageBreak
  <c' e' g'>4 c''8 e''8 g'4 c''4 | <a c' e'>4 a'8 c''8 e'4 a'4 | <d f a>4 d'8 f'8 a'4 d''4 | <g b d'>2 b'2 | \break
  <f a c'>4 f'8 a'8 c''4 a'4 | <c' e' g'>4 g'8 e'8 c'4 e'4 | <d f a>4 f'8 a'8 <g b d'>4 b'4 | <c' e' g'>2 <c' e'>2 | \break
  <a c' e'>4 c''8 e''8 a'4 e'4 | <f a c'>4 a'8 f'8 c'4 f'4 | <g b d'>4 d''8 c''8 b'4 d'4 | <c' e' g' c''>1 |
  \bar "|."
}
\layout { }
\midi { }
}
