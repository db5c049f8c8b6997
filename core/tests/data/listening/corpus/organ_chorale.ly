\version "2.24.0"
% A two-page chorale for church organ in 4/4 in A major, in four-part
% chords on one staff, A2 to D5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key a \major
  <a cis' e' a'>2 <a d' fis' a'>4 <gis b e' b'>4 | <a cis' e' cis''>2 <fis a d' a'>2 | <d fis a d'>4 <e gis b e'>4 <fis a cis' fis'>4 <e gis b d'>4 | <e gis b e'>1 | \break
  <fis a cis' fis'>2 <d fis b d'>4 <e a cis' e'>4 | <fis a d' fis'>2 <e gis b e'>2 | <d fis b fis'>4 <e a cis' e'>4 <e gis b d'>4 <e gis b e'>4 | <a, e a cis'>1 | \break
  <a cis' e' a'>2 <b d' fis' b'>4 <cis' e' a' cis''>4 | <d' fis' a' d''>2 <b e' gis' b'>2 | <a cis' fis' a'>4 <fis b d' fis'>4 <e a cis' e'>4 <e gis b e'>4 | <a, cis e a>1 | \pageBreak
  <cis e a cis'>2 <d fis a d'>4 <e gis b e'>4 | <fis a cis' fis'>2 <d fis a d'>2 | <b, d fis b>4 <cis e a cis'>4 <d fis b d'>4 <e gis b d'>4 | <a, cis e a>1 | \break
  <e a cis' e'>2 <fis a d' fis'>4 <gis b e' gis'>4 | <a cis' e' a'>2 <fis b d' fis'>2 | <e gis b e'>4 <fis a cis' fis'>4 <d fis b d'>4 <e gis b e'>4 | <e gis b e'>1 | \break
  <a cis' e' a'>2 <d' fis' a' d''>4 <cis' e' a' cis''>4 | <b d' fis' b'>2 <a cis' fis' a'>2 | <fis a d' fis'>4 <e a cis' e'>4 <e gis b d'>4 <e gis b e'>4 | <a cis' e' a'>1 |
  \bar "|."
}
\layout { }
}
