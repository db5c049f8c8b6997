\version "2.24.0"
% A two-page canzonetta for a soprano singing on a vowel in 3/4 in G major,
% at sounding pitch, D4 to A5; its first page closes on D5 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key g \major
  d'4 g'4 b'4 | a'2 g'4 | fis'4 a'4 c''4 | b'2. | \break
  d''4 c''4 b'4 | a'4 b'4 c''4 | b'4 a'4 g'4 | a'2. | \break
  b'4 c''4 d''4 | e''2 d''4 | c''4 b'4 a'4 | d''2. | \pageBreak
  g''2 fis''4 | e''4 d''4 c''4 | b'4 c''4 d''4 | a'2. | \break
  b'4 a'4 g'4 | e''2 d''4 | c''4 e''4 a''4 | g''2. | \break
  fis''4 e''4 d''4 | b'4 c''4 e''4 | d''4 a'4 fis'4 | g'2. |
  \bar "|."
}
\layout { }
}
