\version "2.24.0"
% A two-page hymn for bright acoustic piano in 14/4 (four, four, three
% and three quarters) in A major, in the right hand's three-note chords,
% G-sharp3 to D5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4,4,3,3 14/4 \key a \major
  <a cis' e'>2 <a cis' e'>4 <b d' fis'>4 <cis' e' a'>1 <b d' gis'>2. <a cis' e'>2 <cis' e' a'>4 | <d' fis' a'>2 <cis' e' a'>2 <b d' fis'>2 <b e' gis'>2 <a cis' e'>2. <gis b e'>2. | \break
  <a cis' fis'>2 <a d' fis'>4 <b d' gis'>4 <cis' e' a'>2. <d' fis' b'>4 <cis' e' a'>2 <b e' gis'>4 <cis' e' a'>2. | <d' fis' a'>1 <cis' fis' a'>2 <b e' gis'>2 <a cis' fis'>2 <gis b e'>4 <a cis' e'>2. | \break
  <e' a' cis''>2 <e' gis' b'>4 <fis' a' d''>4 <e' a' cis''>2 <d' fis' b'>2 <cis' e' a'>2. <b d' gis'>2 <b e' gis'>4 | <a cis' e'>2 <b d' fis'>2 <cis' e' a'>2 <d' fis' b'>2 <cis' e' gis'>2. <b e' gis'>2. | \pageBreak
  <a cis' e'>2 <a cis' e'>4 <b d' fis'>4 <cis' e' a'>2. <e' a' cis''>4 <fis' a' d''>2 <e' a' cis''>4 <d' fis' b'>2. | <cis' e' a'>1 <d' fis' b'>2 <e' gis' b'>2 <fis' a' cis''>2 <e' a' cis''>4 <e' gis' b'>2. | \break
  <fis' a' d''>2 <e' a' cis''>2 <d' fis' b'>2 <cis' e' a'>2 <b d' fis'>2. <b e' gis'>2. | <a cis' fis'>2. <b d' gis'>4 <cis' e' a'>1 <d' fis' a'>2 <d' fis' b'>4 <cis' e' a'>2. | \break
  <e' gis' b'>2 <e' a' cis''>2 <fis' a' d''>2. <e' a' cis''>4 <d' fis' b'>2 <cis' e' a'>4 <b d' gis'>2. | <cis' e' a'>2 <b d' fis'>2 <a cis' e'>2 <b e' gis'>2 <a cis' e'>2. <a cis' e'>2. |
  \bar "|."
}
\layout { }
}
