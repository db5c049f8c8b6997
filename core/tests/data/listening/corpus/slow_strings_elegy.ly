\version "2.24.0"
% A two-page elegy for slow strings in 3/1 in C minor, slow, in whole
% notes and halves, E-flat4 to A-flat5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/1 \key c \minor
  g'1 c''1. bes'2 | as'1 g'1 f'1 | \break
  es'1. f'2 g'1 | c''1 d''1 es''1 | \break
  d''1. c''2 bes'1 | as'2 g' f'1 g'1 | \pageBreak
  es''1 d''1. c''2 | b'1 c''1 d''1 | \break
  es''1. f''2 g''1 | as''1 g''1 f''1 | \break
  es''1 d''1. b'2 | c''\breve. |
  \bar "|."
}
\layout { }
}
