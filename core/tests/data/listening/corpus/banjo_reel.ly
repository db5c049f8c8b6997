\version "2.24.0"
% A three-page banjo reel in 2/2 in B major, quick, in eighths: its
% second strain is repeated with first and second endings, the first
% ending closing the second page and the second opening the third.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/2 \key b \major
  b8 dis' fis' b' ais' fis' dis' fis' | gis'8 b' e'' b' gis' e' b4 | cis'8 e' gis' cis'' b' gis' e' gis' | fis'2 dis'4 b | \break
  dis'8 fis' b' dis'' cis'' b' ais' gis' | fis'8 gis' ais' b' cis''4 ais' | b'8 ais' gis' fis' e' dis' cis' b | cis'2 fis'2 | \break
  b8 cis' dis' e' fis' gis' ais' b' | cis''8 b' ais' gis' fis'4 dis' | e'8 gis' b' e'' dis'' b' gis' b' | fis'1 | \pageBreak
  \repeat volta 2 {
    e''8 dis'' cis'' b' ais' b' cis'' ais' | b'8 ais' gis' fis' e'4 gis' | fis'8 gis' ais' b' cis'' dis'' e'' cis'' | dis''2 b'4 fis' | \break
    gis'8 ais' b' gis' e' gis' b' e'' | dis''8 cis'' b' ais' b'4 fis' | gis'8 b' e'' gis' fis' ais' cis'' fis' | b'2 dis''2 | \break
    cis''8 b' ais' gis' fis' gis' ais' fis' | gis'8 fis' e' dis' cis'4 e' |
  }
  \alternative {
    { dis'8 fis' b' dis'' cis'' ais' fis' ais' | b'2 fis'2 | \pageBreak }
    { dis'8 fis' b' fis' e' gis' cis'' ais' | b'1 | }
  }
  fis'8 gis' ais' b' cis'' dis'' e'' dis'' | cis''4 ais' fis' cis' | \break
  dis'8 e' fis' gis' ais' b' cis'' dis'' | e''4 b' gis' e' | dis'8 fis' b' dis'' cis'' b' ais' gis' | fis'2 ais'2 | \break
  b'8 ais' gis' fis' e' dis' cis' b | cis'8 e' gis' b' ais' fis' dis' fis' | b4 dis' fis' b' | b'1 |
  \bar "|."
}
\layout { }
}
