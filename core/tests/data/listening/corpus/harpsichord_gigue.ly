\version "2.24.0"
% A three-page harpsichord gigue in 9/16 in D-sharp minor, in sixteenths:
% its repeat's first ending closes the first page and its second opens
% the second; the second page closes on A-sharp4 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 9/16 \key dis \minor
  dis''16 ais' fis' dis' fis' ais' dis''8. | cis''16 b' ais' gis' fis' eis' fis'8. | gis'16 ais' b' cis'' dis'' eis'' fis''8. | eis''8. cis'' ais' | \break
  \repeat volta 2 {
    b'16 cis'' dis'' eis'' fis'' gis'' ais''8. | gis''16 fis'' eis'' dis'' cis'' b' ais'8. | b'8. dis'' fis'' | eis''16 dis'' cis'' b' ais' gis' fis'8. | \break
    ais'16 b' cis'' dis'' cis'' b' ais' gis' fis' | eis'16 fis' gis' ais' b' cis'' dis''8. | fis''8. eis''16 dis'' cis'' b'8. |
  }
  \alternative {
    { ais'16 cis'' fis'' ais'' gis'' fis'' eis''8. | \pageBreak }
    { ais'16 b' cis'' dis'' eis'' fis'' gis''8. | dis''4. ais'8. | }
  }
  cis''4. ais'8. |
  fis''16 gis'' ais'' b'' ais'' gis'' fis''8. | \break
  eis''16 fis'' gis'' eis'' cis'' eis'' gis''8. | ais''8. gis'' fis'' | eis''16 dis'' cis'' dis'' eis'' fis'' gis''8. | cis''4. eis''8. | \break
  fis''16 eis'' dis'' cis'' b' ais' b'8. | gis'16 b' dis'' gis'' fis'' eis'' dis''8. | cis''16 dis'' eis'' fis'' eis'' dis'' cis''8. | ais'4. ais'8. | \pageBreak
  b'16 dis'' fis'' b'' ais'' gis'' fis''8. | eis''16 gis'' b'' dis''' cis''' b'' ais''8. | gis''8. fis'' eis'' | fis''16 eis'' dis'' cis'' b' ais' b'8. | \break
  gis'16 ais' b' gis' eis' gis' b'8. | ais'16 b' cis'' ais' fis' ais' cis''8. | dis''8. fis'' ais'' | gis''16 fis'' eis'' dis'' cis'' b' ais'8. | \break
  b'16 ais' gis' fis' eis' dis' eis'8. | fis'16 gis' ais' b' cis'' dis'' eis''8. | fis''16 dis'' ais' fis' ais' dis'' fis''8. | dis''4. dis'8. |
  \bar "|."
}
\layout { }
}
