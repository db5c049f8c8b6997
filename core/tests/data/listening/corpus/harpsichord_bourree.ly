\version "2.24.0"
% A two-page bourree for harpsichord in 4/4 in D major, C#4 to F#5, a
% running line with a few chords; its first page closes on E4 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  <d' fis'>4 a'4 d''4 cis''8 b'8 | a'4 fis'4 g'4 e'4 | fis'8 g'8 a'8 b'8 a'4 d''4 | cis''2 a'2 | \break
  b'4 cis''8 d''8 e''4 d''8 cis''8 | d''4 a'4 b'4 fis'4 | g'8 fis'8 e'8 d'8 e'4 cis'4 | d'2 <fis' a'>2 | \break
  a'4 e''4 cis''4 a'4 | b'4 gis'4 e'4 d''4 | cis''8 b'8 a'8 gis'8 fis'4 b'4 | e'2 e'2 | \pageBreak
  <e' a'>4 cis''4 e''4 a'4 | fis'4 d''4 b'4 gis'4 | a'8 b'8 cis''8 d''8 e''4 cis''4 | b'2 e''2 | \break
  a'4 g'8 fis'8 g'4 e'4 | fis'4 d''4 a'4 fis'4 | g'8 a'8 b'8 cis''8 d''4 b'4 | a'2 e''2 | \break
  fis''4 e''8 d''8 cis''4 b'4 | a'4 d''4 g'4 b'4 | a'8 g'8 fis'8 e'8 d'4 cis'4 | <d' fis' a'>1 |
  \bar "|."
}
\layout { }
}
