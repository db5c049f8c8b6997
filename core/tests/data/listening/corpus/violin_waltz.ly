\version "2.24.0"
% A three-page violin waltz in 3/4 in G major whose tune strikes G4 again
% and again, three and four times in a row; its first page ends on G4
% played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key g \major
  g'4 g' g' | a'2 b'4 | g'4 g' g' | d''2. | \break
  c''4 b' a' | g'4 g' g' | fis'4 g' a' | d'2. | \break
  g'4 b' d'' | g'4 g' g' | a'4 fis' d' | a'4 g' g' | \pageBreak
  b'4 b' b' | c''2 a'4 | g'4 g' g' | e''2. | \break
  d''4 c'' b' | a'4 a' a' | g'4 fis' e' | d'2. | \break
  e'4 fis' g' | g'4 g' g' | a'4 b' c'' | b'2. | \pageBreak
  d''4 d'' d'' | e''2 c''4 | b'4 g' g' | a'2. | \break
  g'4 a' b' | c''4 b' a' | g'4 g' g' | fis'2. | \break
  e'4 g' b' | d''4 c'' a' | g'4 fis' a' | g'2. |
  \bar "|."
}
\layout { }
}
