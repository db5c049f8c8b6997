\version "2.24.0"
% A two-page rag for banjo in 4/4 in G major, a melody over chords, G3 to
% E5; near its first page's end a bar is followed by one that begins the
% same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  <g b d'>4 d'8 g'8 b'4 g'4 | <c' e' g'>4 g'8 c''8 e''4 c''4 | <g b d'>4 b'8 a'8 g'4 d'4 | <d' fis' a'>2 a'4 fis'4 | \break
  <g b d'>4 d'8 e'8 g'4 b'4 | <c' e' a'>4 a'8 c''8 e''4 a'4 | <d' fis' a'>4 fis'8 a'8 d''4 c''4 | <g b d' g'>2 r2 | \break
  <e' g' b'>4 g'8 b'8 e''4 b'4 | <c' e' g'>4 e'8 g'8 c''4 g'4 | <c' e' g'>4 e'8 g'8 a'4 fis'4 | <d' fis' a'>2 d'2 | \pageBreak
  <g b d'>4 g'8 b'8 d''4 b'4 | <a c' e'>4 c''8 a'8 e'4 a'4 | <d' fis' a'>4 a'8 d''8 fis'4 a'4 | <g b d'>2 g'2 | \break
  <c' e' g'>4 c''8 e''8 g'4 c''4 | <g b d'>4 b'8 d''8 g'4 b'4 | <a c' e'>4 e'8 a'8 <d' fis' a'>4 c''4 | <g b d' g'>2 <g b d'>2 | \break
  <g b e'>4 e'8 g'8 b'4 e''4 | <c' e' a'>4 a'8 c''8 e'4 a'4 | <d' fis' a'>4 d''8 c''8 b'4 a'4 | <g b d' g'>1 |
  \bar "|."
}
\layout { }
}
