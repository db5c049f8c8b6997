\version "2.24.0"
% A two-page air for brightness synth in 3/2 in G major, in long notes,
% D4 to G5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/2 \key g \major
  d'2 g'2 b'2 | a'2. g'4 fis'2 | g'2 b'2 d''2 | \break
  e''1 d''2 | c''2 b'2 a'2 | b'1. | \break
  d''2 c''2 b'2 | a'2 b'2 c''2 | d''2. c''4 b'4 a'4 | \pageBreak
  g'2 a'2 b'2 | e''2. d''4 c''2 | b'2 a'2 g'2 | \break
  fis'2 a'2 d''2 | g''1 fis''2 | e''2 d''2 c''2 | \break
  b'2 d''2 g''2 | c''2 b'2 a'2 | g'1. |
  \bar "|."
}
\layout { }
}
