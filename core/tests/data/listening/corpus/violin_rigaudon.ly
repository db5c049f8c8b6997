\version "2.24.0"
% A two-page rigaudon for violin in 4/4 in D major, A3 to A5, whose repeat
% runs from the last system of its first page over the turn into its
% second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  d'4 fis'8 a'8 d''4 a'4 | b'4 a'8 g'8 fis'2 | g'4 b'8 d''8 e''4 cis''4 | d''2 a'2 | \break
  fis''4 e''8 d''8 cis''4 b'4 | a'4 b'8 cis''8 d''2 | e''4 d''8 cis''8 b'4 gis'4 | a'1 | \break
  \repeat volta 2 {
    a'4 cis''8 e''8 a''4 g''4 | fis''4 d''4 b'2 | g'4 b'8 d''8 fis''4 e''4 | d''2 cis''2 | \pageBreak
    b'4 d''8 b'8 g'4 b'4 | a'4 fis'4 d'2 | e'4 g'8 b'8 a'4 cis''4 | d''2 r2 | \break
  }
  fis''4 a''8 fis''8 d''4 fis''4 | e''4 cis''4 a'2 | b'4 d''8 b'8 g'4 e'4 | fis'2 a'2 | \break
  d''4 cis''8 b'8 a'4 g'4 | fis'4 e'8 d'8 a2 | b4 d'8 g'8 fis'4 e'4 | d'1 |
  \bar "|."
}
\layout { }
}
