\version "2.24.0"
% A two-page gavotte for pizzicato strings in 4/4 in A major, D4 to A5,
% whose repeat runs from the last system of its first page over the turn
% into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key a \major
  a'4 cis''4 e''4 a''4 | gis''4 e''8 fis''8 gis''4 e''4 | fis''4 d''4 b'4 d''4 | cis''2 a'2 | \break
  e'4 a'4 cis''4 b'4 | a'4 fis'4 d'4 fis'4 | e'4 gis'4 b'4 d''4 | cis''2 e''2 | \break
  \repeat volta 2 {
    a''4 fis''8 e''8 d''4 cis''4 | b'4 d''4 fis''4 e''4 | d''4 b'8 cis''8 d''4 e''4 | cis''2 a'2 | \pageBreak
    fis'4 a'4 d''4 fis''4 | e''4 cis''4 a'4 cis''4 | b'4 gis'4 e'4 gis'4 | a'2 r2 | \break
  }
  e''4 cis''8 d''8 e''4 a''4 | fis''4 d''4 b'4 d''4 | cis''4 e''4 a'4 cis''4 | b'2 e'2 | \break
  a'4 b'8 cis''8 d''4 fis''4 | e''4 a''4 gis''4 fis''4 | e''4 d''4 cis''4 b'4 | a'1 |
  \bar "|."
}
\layout { }
}
