\version "2.24.0"
% A fast two-page tarantella for soprano saxophone in 2/4 in A minor,
% written as it sounds, E4 to A5; near its first page's end it leaps from
% E4 to A5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key a \minor
  a'8 c''8 e''8 c''8 | b'8 d''8 e''8 b'8 | c''8 a'8 b'8 gis'8 | a'4 e'4 | \break
  f'8 a'8 d''8 a'8 | e'8 gis'8 b'8 e''8 | d''8 c''8 b'8 a'8 | gis'4 e'4 | \break
  a'8 b'8 c''8 d''8 | e''8 f''8 e''8 d''8 | e'8 a''8 g''8 f''8 | e''4 r4 | \pageBreak
  c''8 e''8 a''8 e''8 | d''8 f''8 a''8 f''8 | e''8 d''8 c''8 b'8 | c''4 a'4 | \break
  d''8 e''8 f''8 d''8 | c''8 d''8 e''8 c''8 | b'8 c''8 d''8 b'8 | e''4 e'4 | \break
  a'8 c''8 e''8 a''8 | g''8 e''8 c''8 a'8 | b'8 d''8 gis'8 b'8 | a'4 r4 |
  \bar "|."
}
\layout { }
\midi { }
}
