\version "2.24.0"
% A two-page musette for violin in 6/8 in D major, D4 to G5,
% whose repeat runs from the last system of its first page over the turn
% into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 6/8 \key d \major
  d'8 fis'8 a'8 d''4 a'8 | b'8 a'8 g'8 fis'4 e'8 | d'8 e'8 fis'8 g'4 b'8 | a'4. r4. | \break
  a'8 b'8 cis''8 d''4 e''8 | fis''4 e''8 d''4 cis''8 | b'8 g'8 e'8 cis'4 e'8 | d'4. r4. | \break
  \repeat volta 2 {
    fis''4 e''8 d''4 a'8 | g'4 b'8 e''4 d''8 | cis''8 d''8 e''8 a'4 g'8 | fis'4. e'4. | \pageBreak
    d''4 cis''8 b'4 fis'8 | g'4 a'8 b'4 cis''8 | d''8 a'8 fis'8 e'4 cis'8 | d'4. r4. | \break
  }
  g'4 b'8 d''4 g''8 | fis''4 d''8 a'4. | e''4 cis''8 a'4 cis''8 | e''4 d''8 cis''4. | \break
  d''8 cis''8 b'8 a'4 fis'8 | g'4 e'8 cis'4 e'8 | d'8 fis'8 a'8 d''4 cis''8 | d''4. r4. |
  \bar "|."
}
\layout { }
}
