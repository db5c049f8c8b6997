\version "2.24.0"
% A two-page celesta lullaby in 6/8 in G-sharp minor, high in the
% instrument (G#4 to D#6), in eighths, quarters and dotted quarters.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 6/8 \key gis \minor
  gis'8 b' dis'' gis''4 fis''8 | e''8 dis'' cis'' dis''4. | b'8 dis'' fis'' b''4 ais''8 | gis''4. dis''4. | \break
  e''8 fis'' gis'' ais''4 b''8 | cis'''4. b''4 ais''8 | gis''8 fis'' e'' dis''4 cis''8 | dis''4. ais'4. | \break
  b'8 cis'' dis'' e''4 fis''8 | gis''4 fis''8 e''4 dis''8 | cis''8 e'' gis'' fis''4 e''8 | dis''4. b'4. | \pageBreak
  dis''8 e'' fis'' gis''4 ais''8 | b''4. ais''4 gis''8 | fis''8 gis'' ais'' b''4 cis'''8 | dis'''4. b''4. | \break
  cis'''8 b'' ais'' gis''4 fis''8 | e''4 gis''8 b''4 gis''8 | fis''8 e'' dis'' cis''4 b'8 | ais'4. dis''4. | \break
  e''8 dis'' cis'' b'4 cis''8 | dis''4 b'8 gis'4 b'8 | ais'8 b' cis'' dis''4 ais'8 | gis'4. gis''4. |
  \bar "|."
}
\layout { }
}
