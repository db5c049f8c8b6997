\version "2.24.0"
% A fast two-page galop for xylophone in 2/4 in C major, G4 to E6, in
% eighths and sixteenths; near its first page's end it leaps from G4 to
% C6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key c \major
  c''8 e''8 g''8 e''8 | f''8 a''8 g''4 | e''16 f''16 g''8 c'''8 g''8 | e''4 c''4 | \break
  d''8 f''8 a''8 f''8 | e''8 g''8 c'''4 | b''16 a''16 g''8 f''8 d''8 | c''4 g'4 | \break
  a'8 c''8 f''8 a''8 | g''8 e''8 c''8 b'8 | g'8 c'''8 b''8 a''8 | g''4 g'4 | \pageBreak
  e''8 g''8 c'''8 g''8 | a''8 f''8 d''4 | b'16 c''16 d''8 g''8 f''8 | e''4 c''4 | \break
  c'''8 b''8 a''8 g''8 | f''8 a''8 d'''4 | c'''16 b''16 a''16 g''16 f''8 e''8 | d''4 g''4 | \break
  e''8 g''8 c'''8 e'''8 | d'''8 b''8 g''4 | a''8 f''8 d''8 b'8 | c''4 c'''4 |
  \bar "|."
}
\layout { }
}
