\version "2.24.0"
% A two-page canzona for trumpet in 4/4 in D major, written as it sounds,
% D4 to A5, whose repeat runs from the last system of its first page over
% the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  d'4 fis'8 a'8 d''4 a'4 | b'8 a'8 g'8 fis'8 e'2 | fis'4 a'8 d''8 cis''4 b'4 | a'2 r2 | \break
  a'4 b'8 cis''8 d''4 e''4 | fis''4 e''8 d''8 cis''2 | b'4 d''8 b'8 a'4 g'4 | fis'1 | \break
  \repeat volta 2 {
    d''4 cis''8 b'8 a'4 fis'4 | g'4 b'8 g'8 e'2 | a'4 fis'8 d'8 e'4 cis''4 | d''2 a'2 | \pageBreak
    fis''4 e''8 d''8 e''4 a'4 | b'4 cis''8 d''8 e''2 | d''4 b'8 g'8 a'4 e'4 | d'2 r2 | \break
  }
  a'4 d''8 fis''8 a''4 fis''4 | g''4 e''8 cis''8 a'2 | b'4 g'8 e'8 a'4 cis''4 | d''2 fis''2 | \break
  e''4 d''8 cis''8 b'4 a'4 | g'4 b'8 d''8 fis''4 e''4 | d''4 a'8 fis'8 e'4 cis''4 | d''1 |
  \bar "|."
}
\layout { }
}
