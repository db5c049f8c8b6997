\version "2.24.0"
% A two-page ballade for vibraphone in 3/4 in G major, F-sharp 4 to B5;
% its first page closes on G5 struck three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key g \major
  g'4 b'4 d''4 | e''4 d''8 c''8 b'4 | a'4 c''4 e''4 | d''2 b'4 | \break
  c''4 e''4 g''4 | fis''4 e''8 d''8 e''4 | d''4 b'4 g'4 | a'2. | \break
  b'4 d''4 g''4 | fis''4 a''4 fis''4 | e''4 c''4 a'4 | g''4 g''4 g''4 | \pageBreak
  e''4 d''4 c''4 | b'4 g'4 b'4 | a'4 fis'4 a'4 | d''2. | \break
  g''4 fis''4 e''4 | d''4 b'4 g'4 | c''4 e''4 a''4 | fis''2 d''4 | \break
  e''4 g''4 b''4 | a''4 fis''4 d''4 | c''4 a'4 fis'4 | g'2. |
  \bar "|."
}
\layout { }
\midi { }
}
