\version "2.24.0"
% A two-page album leaf for piano in 4/4 in A major, chords under a
% melody, A2 to F-sharp 5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key a \major
  <a cis' e'>2 cis''4 b'4 | <fis a d'>2 a'4 fis'4 | <e gis b d'>4 e'4 gis'4 b'4 | <a cis' e' a'>1 | \break
  <cis' e' a'>2 e''4 cis''4 | <d' fis' b'>2 d''4 b'4 | <cis' e' a'>4 b'4 <d' gis'>4 fis'4 | <b d' e' gis'>1 | \break
  <fis a d'>2 fis''4 e''4 | <e a cis'>2 e''4 cis''4 | <d fis b>4 a'4 <e gis d'>4 gis'4 | <a cis' e' a'>1 | \pageBreak
  <d fis a d'>2 fis'4 a'4 | <cis e a cis'>2 e'4 a'4 | <b, d gis b>4 d'4 e'4 gis'4 | <a, cis e a>1 | \break
  <fis a cis'>2 cis''4 a'4 | <gis b e'>2 e''4 b'4 | <a cis' fis'>4 gis'4 <gis b e'>4 fis'4 | <e gis b e'>1 | \break
  <d fis a>2 fis''4 d''4 | <cis e a>2 e''4 cis''4 | <e gis b d'>4 b'4 gis'4 e'4 | <a cis' e' a'>1 |
  \bar "|."
}
\layout { }
}
