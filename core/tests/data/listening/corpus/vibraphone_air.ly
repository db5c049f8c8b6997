\version "2.24.0"
% A two-page air for vibraphone in 4/4 in A minor, E4 to A5, whose first
% page closes on A4 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key a \minor
  a'4 c''4 e''4 d''8 c''8 | b'4 g'4 e'2 | f'4 a'4 c''4 b'8 a'8 | gis'2 e'2 | \break
  a'4 b'8 c''8 d''4 e''4 | f''4 e''8 d''8 c''2 | d''4 c''8 b'8 a'4 gis'4 | a'2 r2 | \break
  c''4 e''4 a''4 g''4 | f''4 d''4 b'2 | c''4 b'8 a'8 gis'4 b'4 | a'1 | \pageBreak
  e''4 d''8 c''8 b'4 a'4 | g'4 b'4 d''2 | c''4 b'8 a'8 g'4 f'4 | e'2 r2 | \break
  f'4 a'4 d''4 c''4 | b'4 gis'4 e'2 | a'4 c''8 e''8 d''4 b'4 | c''2 e''2 | \break
  a''4 e''4 c''4 a'4 | d''4 f''4 e''4 d''4 | c''4 b'8 a'8 b'4 gis'4 | a'1 |
  \bar "|."
}
\layout { }
}
