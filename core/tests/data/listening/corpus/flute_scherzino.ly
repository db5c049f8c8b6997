\version "2.24.0"
% A two-page scherzino for flute in 2/4 in A minor, E4 to C6, fast; its
% first page closes on E5 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key a \minor
  a'8 c''8 e''8 a''8 | gis''8 e''8 b'8 d''8 | c''8 a'8 e''8 c''8 | b'4 e'4 | \break
  a'16 b'16 c''8 b'8 a'8 | gis'8 b'8 e''4 | f''8 e''8 d''8 c''8 | b'4 r4 | \break
  c''8 e''8 a''8 g''8 | f''8 d''8 b'8 g'8 | c''8 b'8 a'8 gis'8 | e''8 e''8 e''4 | \pageBreak
  a''8 g''8 f''8 e''8 | d''8 f''8 a''4 | g''8 f''8 e''8 d''8 | c''4 e''4 | \break
  f''8 a''8 d''8 f''8 | e''8 c''8 a'8 c''8 | b'8 d''8 gis'8 b'8 | a'4 e''4 | \break
  c'''8 b''8 a''8 e''8 | f''8 d''8 b'8 gis'8 | a'8 c''8 b'8 gis'8 | a'4 r4 |
  \bar "|."
}
\layout { }
}
