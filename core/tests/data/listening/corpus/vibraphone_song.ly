\version "2.24.0"
% A two-page vibraphone song in 7/4 in F-sharp major, F#4 to D#6, in
% quarters and halves with a few eighths.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 7/4 \key fis \major
  fis'4 ais' cis'' fis''2 eis''4 dis'' | cis''4 b' ais' gis'2 ais'4 b' | cis''2. dis''4 eis'' fis''2 | \break
  gis''4 fis'' eis'' dis''2 cis''4 b' | ais'8 b' cis''4 dis'' eis''2 fis''4 gis'' | ais''2. gis''4 fis''2. | \break
  dis''4 fis'' ais'' dis'''2 cis'''4 b'' | ais''4 gis'' fis'' eis''2 dis''4 cis'' | gis'4 ais' b' cis''2 ais'2 | \pageBreak
  fis''4 eis'' dis'' cis''2 b'4 ais' | b'8 cis'' dis''4 eis'' fis''2 gis''4 ais'' | b''2. ais''4 gis''2. | \break
  cis'''4 b'' ais'' gis''2 fis''4 eis'' | dis''4 fis'' b'' dis'''2 cis'''4 ais'' | gis''2. fis''4 eis''2. | \break
  fis''4 gis'' ais'' cis'''2 b''4 ais'' | gis''8 fis'' eis''4 dis'' cis''2 eis''4 gis'' | fis''1.. |
  \bar "|."
}
\layout { }
}
