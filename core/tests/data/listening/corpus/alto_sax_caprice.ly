\version "2.24.0"
% A fast two-page caprice for alto saxophone in 4/4 in G major, written as
% it sounds, B3 to E5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  d'8 g'8 b'8 d''8 e''4 d''4 | c''8 b'8 a'8 g'8 fis'4 a'4 | b'8 a'8 g'8 fis'8 e'4 c''4 | b'2 g'2 | \break
  a'8 b'8 c''8 a'8 d''4 c''4 | b'8 c''8 d''8 b'8 e''4 d''4 | c''8 a'8 fis'8 a'8 d'4 fis'4 | g'2 r2 | \break
  e'8 g'8 b'8 e''8 d''4 b'4 | c''8 b'8 a'8 g'8 fis'4 e'4 | dis'8 fis'8 a'8 c''8 b'4 a'4 | g'4 fis'4 e'2 | \pageBreak
  g'8 fis'8 g'8 a'8 b'4 g'4 | c''8 b'8 c''8 d''8 e''4 c''4 | b'8 a'8 g'8 fis'8 e'4 b4 | e'2 r2 | \break
  d'8 fis'8 a'8 d''8 c''4 a'4 | b'8 g'8 d'8 g'8 b'4 d''4 | e''8 d''8 c''8 b'8 a'4 g'4 | fis'2 d'2 | \break
  g'8 b'8 d''8 b'8 c''4 e''4 | d''8 b'8 g'8 b'8 a'4 fis'4 | g'8 e'8 c'8 e'8 d'4 fis'4 | g'1 |
  \bar "|."
}
\layout { }
}
