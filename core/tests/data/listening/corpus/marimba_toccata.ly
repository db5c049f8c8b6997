\version "2.24.0"
% A two-page toccata for marimba in 4/4 in A minor, A3 to A5, fast, in
% running eighths broken across the bars.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key a \minor
  a8 c'8 e'8 a'8 c''4 b'8 a'8 | gis'8 b'8 e''8 b'8 gis'4 e'4 | a'8 b'8 c''8 d''8 e''8 d''8 c''8 b'8 | a'4 e'4 a2 | \break
  d'8 f'8 a'8 d''8 f''4 e''8 d''8 | c''8 e''8 a''8 e''8 c''4 a'4 | b'8 c''8 d''8 b'8 gis'8 a'8 b'8 gis'8 | e'4 b'4 e''2 | \break
  c''8 b'8 a'8 c''8 e''8 d''8 c''8 e''8 | a''8 g''8 f''8 e''8 d''8 c''8 b'8 a'8 | gis'8 a'8 b'8 e'8 gis'8 b'8 d''8 b'8 | a'4 c''4 a'2 | \pageBreak
  c''8 d''8 e''8 g''8 e''8 d''8 c''8 g'8 | a'8 c''8 f''8 c''8 a'4 f'4 | g'8 b'8 d''8 g''8 f''8 d''8 b'8 g'8 | c''4 g'4 c'2 | \break
  e'8 g'8 c''8 e''8 g''4 e''8 c''8 | f''8 e''8 d''8 c''8 b'8 a'8 g'8 f'8 | e'8 f'8 g'8 a'8 b'8 c''8 d''8 e''8 | f''4 d''4 b'2 | \break
  c''8 e''8 a''8 e''8 c''8 a'8 e'8 c'8 | d'8 f'8 a'8 d''8 f''8 d''8 a'8 f'8 | e'8 a'8 c''8 e''8 d''8 b'8 gis'8 b'8 | a'2 a2 |
  \bar "|."
}
\layout { }
}
