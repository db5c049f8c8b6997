\version "2.24.0"
% A two-page lament for viola in 3/4 in C minor, in alto clef, C3 to C5,
% slow.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef alto \time 3/4 \key c \minor
  c2 es4 | g2 c'4 | bes4 as8 g8 f4 | g2. | \break
  es'2 d'4 | c'2 g4 | as4 g4 f4 | es2. | \break
  f2 as4 | c'2 es'4 | d'4 c'4 b4 | c'2 g4 | \pageBreak
  as2 c'4 | f'2 es'4 | d'4 es'8 f'8 g'4 | c'2. | \break
  es'2 g'4 | c''2 bes'4 | as'4 g'4 f'4 | es'2 d'4 | \break
  c'4 es'4 g4 | as4 f4 d4 | g4 f4 d4 | c2. |
  \bar "|."
}
\layout { }
}
