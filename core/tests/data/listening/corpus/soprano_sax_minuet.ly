\version "2.24.0"
% A two-page minuet for soprano saxophone in 3/4 in G major, written as
% it sounds, D4 to G5, which leaps from D4 to G5 near its first page's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key g \major
  g'4 b'4 d''4 | c''4 b'8 a'8 g'4 | a'4 fis'4 d'4 | g'2 b'4 | \break
  c''4 e''4 c''4 | b'4 d''4 g'4 | a'8 b'8 c''4 fis'4 | g'2. | \break
  e''4 d''4 c''4 | b'4 a'4 g'4 | fis'4 d'4 g''4 | fis''2. | \pageBreak
  d''4 e''8 fis''8 g''4 | c''4 d''8 e''8 fis''4 | b'4 a'4 g'4 | a'2. | \break
  b'4 g'4 d''4 | e''4 c''4 a'4 | d''4 c''4 b'4 | a'2 d'4 | \break
  g'4 b'8 d''8 g''4 | e''4 c''4 a'4 | g'4 fis'4 a'4 | g'2. |
  \bar "|."
}
\layout { }
}
