\version "2.24.0"
% A two-page chaconne for viola in 3/4 in C minor, in alto clef, C3 to C5;
% its first page closes on G3 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef alto \time 3/4 \key c \minor
  c'4 es'4 g'4 | as'2 g'4 | f'4 es'4 d'4 | es'2 c'4 | \break
  g4 c'4 es'4 | f'2 d'4 | es'4 d'4 c'4 | b2 g4 | \break
  as4 c'4 f'4 | es'4 d'4 c'4 | d'4 b4 d'4 | g4 g4 g4 | \pageBreak
  c'4 es'4 g'4 | c''2 bes'4 | as'4 g'4 f'4 | g'2 es'4 | \break
  f'4 as'4 c''4 | bes'4 as'4 g'4 | as'4 f'4 d'4 | es'2 c'4 | \break
  as4 c'4 es'4 | d'4 f'4 b4 | c'4 g4 es4 | c2. |
  \bar "|."
}
\layout { }
}
