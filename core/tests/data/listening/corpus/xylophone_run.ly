\version "2.24.0"
% A three-page xylophone piece in 10/8 (three, three, two and two eighths)
% in C-sharp major, fast, in eighths.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,2,2 10/8 \key cis \major
  cis''8 eis'' gis'' cis''' gis'' eis'' fis''4 dis'' | eis''8 dis'' cis'' bis' cis'' dis'' eis''4 gis'' | ais''8 gis'' fis'' eis'' fis'' gis'' ais''4 cis''' | \break
  bis''8 ais'' gis'' fis'' eis'' dis'' cis''4 bis' | cis''8 dis'' eis'' fis'' gis'' ais'' bis''4 cis''' | dis'''8 cis''' bis'' ais'' gis'' fis'' eis''4 dis'' | \break
  eis''8 gis'' cis''' eis''' dis''' cis''' bis''4 gis'' | ais''8 cis''' fis''' eis''' dis''' cis''' dis'''4 ais'' | gis''8 fis'' eis'' dis'' cis'' bis' cis''4 gis' | \pageBreak
  gis'8 bis' dis'' gis'' dis'' bis' cis''4 eis'' | fis''8 ais'' cis''' fis''' cis''' ais'' gis''4 eis'' | dis''8 eis'' fis'' gis'' ais'' bis'' cis'''4 gis'' | \break
  ais''8 gis'' ais'' bis'' ais'' bis'' cis'''4 dis''' | eis'''8 dis''' cis''' bis'' ais'' gis'' fis''4 eis'' | dis''8 fis'' ais'' dis''' ais'' fis'' eis''4 cis'' | \break
  bis'8 dis'' gis'' bis'' gis'' dis'' eis''4 gis'' | cis'''8 bis'' ais'' gis'' fis'' eis'' dis''4 fis'' | eis''8 dis'' cis'' gis'' fis'' eis'' dis''4 bis' | \pageBreak
  cis''8 gis'' eis'' cis''' gis'' eis'' cis''4 eis'' | fis''8 gis'' ais'' bis'' cis''' dis''' eis'''4 cis''' | ais''8 fis'' dis'' ais'' fis'' dis'' bis'4 dis'' | \break
  gis''8 ais'' bis'' cis''' bis'' ais'' gis''4 fis'' | eis''8 fis'' gis'' ais'' gis'' fis'' eis''4 dis'' | cis''8 eis'' gis'' cis''' eis''' gis''' fis'''4 dis''' | \break
  eis'''8 cis''' gis'' eis'' cis'' gis' ais'4 bis' | cis''8 dis'' eis'' fis'' gis'' ais'' bis''4 dis''' | cis'''8 gis'' eis'' cis'' gis' eis' cis''2 |
  \bar "|."
}
\layout { }
}
