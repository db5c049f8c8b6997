\version "2.24.0"
% A fast two-page reel for alto recorder in 2/4 in C major, F4 to C6,
% leaping from F4 to G5 near its first page's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key c \major
  c''8 e''8 g''8 e''8 | f''8 d''8 b'8 g'8 | c''8 e''8 d''8 c''8 | b'4 g'4 | \break
  a'8 c''8 e''8 c''8 | d''8 b'8 g'8 b'8 | c''8 a'8 f'8 a'8 | g'4 r4 | \break
  e''8 g''8 c'''8 g''8 | f''8 d''8 b'8 d''8 | c''8 g'8 f'8 g''8 | e''4 c''4 | \pageBreak
  d''8 f''8 a''8 f''8 | e''8 c''8 a'8 c''8 | b'8 d''8 g''8 f''8 | e''4 d''4 | \break
  c''8 e''8 g''8 e''8 | a''8 g''8 f''8 e''8 | d''8 f''8 e''8 d''8 | c''4 g'4 | \break
  a'8 b'8 c''8 d''8 | e''8 f''8 g''8 e''8 | d''8 b'8 g'8 b'8 | c''4 r4 |
  \bar "|."
}
\layout { }
}
