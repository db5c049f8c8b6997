\version "2.24.0"
% A slow song for a voice: long notes, a note struck four times in a row.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \numericTimeSignature \time 4/4 \key c \major
  \tempo "Adagio"
  g'4 g' g' g' | a'1 | c''2 b'4 a' | g'1 | \break
  e'2 f'4 g' | a'2 g' | f'2 e'4 d' | e'1 | \break
  c''2 c''4 c'' | d''2 c'' | b'2 a'4 b' | c''1 | \pageBreak
  e''2 d''4 c'' | b'2 a' | g'4 g' g' g' | a'1 | \break
  f'2 a'4 c'' | e''2 d'' | c''2 b'4 d'' | c''1 | \break
  a'2 g'4 f' | e'2 f'4 d' | c'2 d'4 e' | c'1 |
  \bar "|."
}
\layout { }
}
