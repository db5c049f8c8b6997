\version "2.24.0"
% A two-page caprice for marimba in 3/4 in A minor, G-sharp 4 to D6; near
% its first page's end a bar is followed by one that begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key a \minor
  a'8 c''8 e''8 a''8 gis''8 e''8 | f''4 d''4 b'4 | c''8 e''8 a''8 c'''8 b''8 a''8 | gis''2 e''4 | \break
  a''8 g''8 f''8 e''8 d''8 c''8 | b'8 d''8 g''8 f''8 e''8 d''8 | c''8 b'8 a'8 c''8 e''8 gis''8 | a''2 r4 | \break
  f''8 e''8 d''8 f''8 a''8 d'''8 | c'''8 b''8 a''8 gis''8 a''4 | c'''8 b''8 a''8 e''8 f''8 d''8 | e''2. | \pageBreak
  a'8 b'8 c''8 d''8 e''8 f''8 | g''4 e''4 c''4 | f''8 e''8 d''8 c''8 b'8 a'8 | gis'2 b'4 | \break
  c''8 e''8 a''8 e''8 c''8 a'8 | d''8 f''8 a''8 f''8 d''8 b'8 | e''8 gis''8 b''8 gis''8 e''8 d''8 | c''4 b'4 a'4 | \break
  a''8 e''8 c''8 e''8 a''8 c'''8 | b''8 gis''8 e''8 d''8 c''8 b'8 | a'8 c''8 b'8 d''8 gis'8 b'8 | a'2. |
  \bar "|."
}
\layout { }
}
