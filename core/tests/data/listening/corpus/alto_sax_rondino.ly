\version "2.24.0"
% A two-page rondino for alto saxophone in 4/4 in G major, written as it
% sounds, D4 to E5, whose repeat runs from the last system of its first
% page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  d'4 g'8 a'8 b'4 a'8 g'8 | fis'4 a'4 d''2 | c''4 b'8 a'8 g'4 e'4 | d'2. r4 | \break
  e'4 g'8 b'8 e''4 d''8 c''8 | b'4 g'4 a'2 | fis'4 a'8 c''8 b'4 a'4 | g'1 | \break
  \repeat volta 2 {
    b'4 d''8 b'8 a'4 g'4 | e'4 g'4 c''2 | a'4 c''8 a'8 fis'4 d'4 | g'2 a'2 | \pageBreak
    b'4 c''8 d''8 e''4 d''4 | c''4 a'4 fis'2 | g'4 a'8 b'8 c''4 a'4 | g'2 r2 | \break
  }
  e''4 d''8 c''8 b'4 a'4 | g'4 e'4 c''2 | b'4 g'8 e'8 d'4 fis'4 | a'2 d''2 | \break
  b'4 a'8 g'8 fis'4 e'4 | d'4 fis'4 a'2 | c''4 b'8 a'8 g'4 fis'4 | g'1 |
  \bar "|."
}
\layout { }
}
