\version "2.24.0"
% A two-page vesper for English horn in 3/4 in E-flat major, written as it
% sounds, slow, G3 to C5; its first page closes on F4 held a whole
% bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key es \major
  bes4 es'4 g'4 | f'2 es'4 | c'4 d'4 es'4 | bes2. | \break
  g4 bes4 es'4 | as'2 g'4 | f'4 es'4 d'4 | es'2. | \break
  g'4 bes'4 c''4 | bes'2 as'4 | g'4 f'4 es'4 | f'2. | \pageBreak
  f'4 as'4 c''4 | bes'2 g'4 | as'4 f'4 d'4 | es'2. | \break
  c'4 es'4 g'4 | f'4 es'4 d'4 | c'4 bes4 as4 | g2. | \break
  as4 c'4 f'4 | es'4 d'4 c'4 | bes4 d'4 f'4 | es'2. |
  \bar "|."
}
\layout { }
}
