\version "2.24.0"
% A two-page slow air in 3/4 in E minor for the English horn, at concert
% pitch: long notes, ties over the bar and a few passing eighths.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key e \minor
  e'2 g'4 | b'2.~ | b'4 a' g' | fis'2. | \break
  g'2 a'4 | b'2 e''4 | d''2 b'4 | a'2. | \break
  g'4. fis'8 e'4 | c''2 b'4 | a'4 g' fis' | e'2. | \pageBreak
  b'2 d''4 | e''2.~ | e''4 d'' c'' | b'2. | \break
  a'2 c''4 | b'2 g'4 | a'4. g'8 fis'4 | g'2. | \break
  fis'2 a'4 | g'2 e'4 | fis'4 dis' fis' | e'2. |
  \bar "|."
}
\layout { }
}
