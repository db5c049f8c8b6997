\version "2.24.0"
% A two-page air for new age pad in 23/4 (five beats of four quarters
% and one of three) in B minor, F-sharp4 to G5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4,4,4,4,4,3 23/4 \key b \minor
  b'2 fis'2 d''2. cis''4 b'1 a'2 b'4 cis''4 d''2 e''2 fis''2. | e''2 d''4 cis''4 b'2 a'2 g'1 fis'2 g'4 a'4 b'2 cis''2 ais'2. | \break
  b'2 d''2 fis''2. e''4 d''1 cis''2 b'4 a'4 g'2 b'2 e''2. | d''2 cis''4 b'4 a'2 fis'2 g'2 a'2 b'1 cis''2 d''4 e''4 fis''2. | \pageBreak
  g''2 fis''2 e''2. d''4 cis''1 d''2 e''4 fis''4 g''2 e''2 cis''2. | d''2 b'2 fis'2. g'4 a'1 b'2 cis''4 d''4 e''2 cis''2 ais'2. | \break
  b'2 cis''4 d''4 e''2 fis''2 g''1 fis''2 e''4 d''4 cis''2 b'2 ais'2 fis'4 | g'2 b'2 e''2. d''4 cis''1 b'2 ais'4 cis''4 b'1 b'2. |
  \bar "|."
}
\layout { }
}
