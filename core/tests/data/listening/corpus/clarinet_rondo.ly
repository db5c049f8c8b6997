\version "2.24.0"
% A two-page rondo for clarinet in 2/4 in G major, D4 to G5, whose repeat
% runs from the last system of its first page over the turn into its
% second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key g \major
  d'8 g'8 b'8 g'8 | d''4 b'4 | c''8 b'8 a'8 g'8 | fis'4 d'4 | e'8 fis'8 g'8 a'8 | b'4 g'4 | \break
  c''8 e''8 d''8 c''8 | b'8 d''8 c''8 b'8 | a'8 g'8 fis'8 e'8 | d'4 fis'4 | g'8 a'8 b'8 c''8 | d''4 r4 | \break
  \repeat volta 2 {
    e''8 d''8 c''8 b'8 | a'4 c''4 | d''8 c''8 b'8 a'8 | g'4 b'4 | c''8 a'8 fis'8 a'8 | d''4 r4 | \pageBreak
    b'8 g'8 d'8 g'8 | e''4 c''4 | a'8 fis'8 d'8 fis'8 | d''4 c''4 | b'8 a'8 g'8 fis'8 | g'4 r4 | \break
  }
  g''8 fis''8 e''8 d''8 | c''4 e''4 | fis''8 e''8 d''8 c''8 | b'4 d''4 | c''8 b'8 a'8 g'8 | fis'4 a'4 | \break
  b'8 d''8 g''8 d''8 | e''8 c''8 a'8 c''8 | b'8 g'8 a'8 fis'8 | g'4 d''4 | b'8 g'8 d'8 fis'8 | g'4 r4 |
  \bar "|."
}
\layout { }
}
