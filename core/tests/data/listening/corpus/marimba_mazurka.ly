\version "2.24.0"
% A two-page mazurka for marimba in 3/4 in A minor, E4 to C6, whose first
% page closes on E4 struck three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key a \minor
  a'4 c''8 b'8 a'4 | e''4 e''4 d''4 | c''8 b'8 a'4 gis'4 | a'2 e'4 | \break
  f'4 a'8 c''8 f''4 | e''8 d''8 c''4 b'4 | c''4 a'4 e'4 | g'2 r4 | \break
  c''4 e''8 g''8 c'''4 | b''8 a''8 g''4 f''4 | e''4 d''8 c''8 b'4 | e'4 e'4 e'4 | \pageBreak
  a'4 b'8 c''8 d''4 | e''4 a''4 g''4 | f''8 e''8 d''4 c''4 | b'2 gis'4 | \break
  a'4 c''8 e''8 a''4 | g''8 f''8 e''4 d''4 | c''4 b'4 a'4 | e''2 r4 | \break
  d''4 f''8 e''8 d''4 | c''4 e''4 a'4 | b'8 c''8 d''4 gis'4 | a'2. |
  \bar "|."
}
\layout { }
}
