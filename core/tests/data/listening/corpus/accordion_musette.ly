\version "2.24.0"
% A two-page musette waltz for accordion in 3/4 in G major, fast, D4 to
% G5, turning to E minor on its second page.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key g \major
  d''4 b'4 g'4 | a'4 b'8 c''8 d''4 | e''4 d''4 c''4 | b'2 g'4 | \break
  a'4 fis'4 d'4 | e'4 fis'8 g'8 a'4 | b'4 a'4 g'4 | fis'2. | \break
  d''4 b'4 g'4 | c''4 e''4 g''4 | fis''4 e''4 d''4 | g''2. | \pageBreak
  e''4 b'4 g'4 | fis'4 g'8 a'8 b'4 | c''4 b'4 a'4 | b'2. | \break
  e''4 dis''4 e''4 | fis''4 e''4 dis''4 | e''4 b'4 g'4 | a'2 d''4 | \break
  b'4 c''4 d''4 | e''4 c''4 a'4 | g'4 fis'4 a'4 | g'2. |
  \bar "|."
}
\layout { }
}
