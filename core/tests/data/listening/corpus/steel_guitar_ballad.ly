\version "2.24.0"
% A two-page folk ballad for steel-string guitar in 4/4 in G major, written
% an octave above sounding, G3 to E5 as written, picked in quarters and
% eighths, closing on a full G chord.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  g4 b8 d'8 g'4 d'4 | e'4 g'8 e'8 d'4 b4 | c'4 e'8 g'8 a'4 g'4 | d'2 fis'2 | \break
  g'4 a'8 b'8 d''4 b'4 | c''4 b'8 a'8 g'4 e'4 | d'8 e'8 g'8 a'8 b'4 a'4 | g'2 d'2 | \break
  e'4 fis'8 g'8 a'4 b'4 | c''4 a'4 fis'4 d'4 | g'8 a'8 b'8 c''8 d''4 c''4 | b'2 a'2 | \pageBreak
  b'4 c''8 d''8 e''4 d''4 | c''4 b'8 a'8 b'4 g'4 | a'8 b'8 c''8 a'8 fis'4 d'4 | g'2 b'2 | \break
  d''4 b'8 g'8 e'4 g'4 | c''4 a'8 fis'8 d'4 fis'4 | b8 d'8 g'8 b'8 a'4 fis'4 | g'2 e'2 | \break
  c'4 e'8 g'8 c''4 b'4 | a'4 fis'8 d'8 g'4 b4 | c'8 d'8 e'8 fis'8 a'4 fis'4 | <g b d' g'>1 |
  \bar "|."
}
\layout { }
}
