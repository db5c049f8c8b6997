\version "2.24.0"
% A two-page barcarolle for harp in 6/8 in D major, C#4 to B5, rocking
% broken chords.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 6/8 \key d \major
  d'8 fis'8 a'8 d''4 a'8 | b'8 a'8 g'8 fis'4. | e'8 g'8 b'8 e''4 d''8 | cis''4. a'4. | \break
  d''8 cis''8 b'8 a'8 g'8 fis'8 | g'4 b'8 e''4 cis''8 | d''8 a'8 fis'8 g'8 e'8 cis'8 | d'4. d''4. | \break
  fis''8 e''8 d''8 cis''4 b'8 | a'8 b'8 cis''8 d''4. | g'8 b'8 d''8 fis''4 e''8 | e''4. a'4. | \pageBreak
  a'8 d''8 fis''8 a''4 fis''8 | g''8 fis''8 e''8 d''4. | b'8 d''8 g''8 b''4 a''8 | a''4. fis''4. | \break
  g''8 fis''8 e''8 d''8 cis''8 b'8 | a'4 d''8 fis''4 d''8 | e''8 cis''8 a'8 b'8 g'8 e'8 | a'4. e''4. | \break
  d''8 fis''8 a''8 g''4 e''8 | fis''8 d''8 b'8 g'4 b'8 | a'8 fis'8 d'8 e'8 g'8 cis''8 | d''4. d'4. |
  \bar "|."
}
\layout { }
}
