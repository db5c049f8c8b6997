\version "2.24.0"
% A two-page bergerette for oboe in 3/4 in G major, D4 to A5, whose
% first page closes on D5 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key g \major
  g'4 b'4 d''4 | c''4 b'8 a'8 g'4 | a'4 fis'4 d'4 | g'2. | \break
  b'4 d''4 g''4 | fis''4 e''8 d''8 c''4 | b'4 a'4 g'4 | a'2. | \break
  d''4 e''8 fis''8 g''4 | e''4 c''4 a'4 | b'4 g'4 a'4 | d''4 d''4 d''4 | \pageBreak
  g''4 fis''8 e''8 d''4 | c''4 e''4 a''4 | g''4 e''8 c''8 b'4 | a'2. | \break
  d'4 g'4 b'4 | a'4 c''4 e''4 | d''4 b'8 g'8 a'4 | fis'2. | \break
  g'4 b'8 d''8 g''4 | fis''4 d''4 a'4 | b'4 a'8 fis'8 d'4 | g'2. |
  \bar "|."
}
\layout { }
\midi { }
}
