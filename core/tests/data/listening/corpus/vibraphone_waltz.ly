\version "2.24.0"
% A two-page waltz for vibraphone in 3/4 in A minor, E4 to A5, leaping from
% E4 to A5 near its first page's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key a \minor
  e'4 a'4 c''4 | b'2 a'4 | gis'4 b'4 e''4 | d''2 c''4 | \break
  a'4 c''4 e''4 | f''2 e''4 | d''4 b'4 gis'4 | a'2. | \break
  c''4 e''4 g''4 | f''4 e''4 d''4 | e''4 e'4 a''4 | gis''2. | \pageBreak
  a''4 e''4 c''4 | d''2 b'4 | c''4 a'4 f'4 | e'2. | \break
  f'4 a'4 d''4 | c''2 b'4 | a'4 c''4 e''4 | gis'2. | \break
  a'4 b'4 c''4 | d''4 e''4 f''4 | e''4 gis'4 b'4 | a'2. |
  \bar "|."
}
\layout { }
}
