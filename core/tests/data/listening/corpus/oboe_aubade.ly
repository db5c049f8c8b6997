\version "2.24.0"
% A two-page aubade for oboe in 4/4 in G major, D4 to G5; its first page
% closes on D5 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  d'4 g'8 a'8 b'4 d''4 | c''4 b'8 a'8 g'4 e'4 | fis'4 a'4 d''4 c''4 | b'2 a'2 | \break
  g'4 b'8 c''8 d''4 g''4 | fis''4 e''8 d''8 e''4 c''4 | b'4 g'4 a'4 fis'4 | g'2. r4 | \break
  e''4 d''8 c''8 b'4 c''4 | d''4 g'4 a'4 b'4 | c''4 a'4 fis'4 a'4 | d''2 d''2 | \pageBreak
  d''4 e''8 fis''8 g''4 d''4 | e''4 c''4 a'4 c''4 | b'4 d''4 g''4 fis''4 | e''2 d''2 | \break
  c''4 e''8 d''8 c''4 b'4 | a'4 c''4 b'4 a'4 | g'4 b'8 a'8 g'4 fis'4 | e'2 d'2 | \break
  g'4 a'8 b'8 c''4 e''4 | d''4 b'4 g'4 b'4 | a'4 fis'4 d'4 fis'4 | g'1 |
  \bar "|."
}
\layout { }
}
