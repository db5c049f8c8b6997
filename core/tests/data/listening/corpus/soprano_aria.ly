\version "2.24.0"
% A two-page aria for soprano voice in 3/4 in G major, D4 to G5, where a
% bar near the end of its first page is followed by one that begins the
% same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key g \major
  d'4 g'4 b'4 | a'4. g'8 fis'4 | g'4 b'4 d''4 | d''2. | \break
  e''4 d''4 c''4 | b'4 a'4 g'4 | a'4 c''4 b'4 | a'2. | \break
  b'4 d''8 b'8 g'4 | c''4 e''8 c''8 a'4 | c''4 e''8 c''8 fis'4 | g'2. | \pageBreak
  d''4 e''4 fis''4 | g''2 d''4 | e''4 d''4 c''4 | b'2. | \break
  a'4 b'4 c''4 | d''4 b'4 g'4 | e''4 c''4 a'4 | fis'2. | \break
  g'4 a'4 b'4 | c''4 e''4 d''4 | b'4 a'4 fis'4 | g'2. |
  \bar "|."
}
\layout { }
\midi { }
}
