\version "2.24.0"
% A two-page evening song for choir on "aah" in 4/4 in G major, slow, D4 to
% E5, in halves and quarters; its first page closes on D4 sung twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  g'2 a'4 b'4 | c''2 b'2 | a'4 g'4 fis'4 a'4 | g'1 | \break
  b'2 c''4 d''4 | e''2 d''2 | c''4 b'4 a'4 b'4 | a'1 | \break
  d''2 c''4 b'4 | a'2 g'4 fis'4 | e'4 fis'4 g'4 e'4 | d'2 d'2 | \pageBreak
  g'2 fis'4 g'4 | a'2 b'2 | c''4 b'4 a'4 g'4 | fis'1 | \break
  b'2 a'4 b'4 | c''2 e''2 | d''4 c''4 b'4 a'4 | b'1 | \break
  d''2 b'4 g'4 | c''2 a'4 fis'4 | g'4 b'4 a'4 fis'4 | g'1 |
  \bar "|."
}
\layout { }
}
