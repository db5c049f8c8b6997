\version "2.24.0"
% A three-page hammered dulcimer dance in 5/16 (two and three
% sixteenths) in B dorian, in sixteenths, D4 to B5: its repeat's first
% ending closes the first page and its second opens the second.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2,3 5/16 \key b \dorian
  b'16 d'' fis'' d'' b' | cis''16 e'' gis'' e'' cis'' | d''16 fis'' a'' fis'' d'' | cis''8 b'16 a' gis' | fis'16 a' cis'' b' a' | b'8 fis'8. | \break
  \repeat volta 2 {
    fis''16 e'' d'' cis'' b' | e''16 d'' cis'' b' a' | d''16 cis'' b' a' gis' | a'8 cis''8. | fis'16 gis' a' b' cis'' | d''16 e'' fis'' e'' d'' | \break
    cis''16 b' a' gis' fis' | e'16 fis' gis' a' b' | cis''16 d'' e'' d'' cis'' | b'16 a' gis' a' b' |
  }
  \alternative {
    { cis''8 fis'16 gis' a' | gis'8 cis''8. | \pageBreak }
    { a'16 fis' gis' a' cis'' | b'8 fis'8. | }
  }
  d'16 fis' a' d'' fis'' | e''16 d'' cis'' b' a' | b'16 d'' fis'' a'' fis'' | e''8 cis''8. | \break
  a''16 gis'' fis'' e'' d'' | cis''16 d'' e'' fis'' gis'' | a''8 e''8. | fis''16 e'' d'' cis'' b' | a'16 b' cis'' d'' e'' | fis''8 d''8. | \break
  b'16 cis'' d'' e'' fis'' | gis''16 fis'' e'' d'' cis'' | d''16 b' fis' b' d'' | cis''16 a' e' a' cis'' | b'16 fis' d' fis' b' | fis'8 fis''8. | \pageBreak
  e''16 fis'' e'' d'' cis'' | d''16 e'' d'' cis'' b' | cis''16 d'' cis'' b' a' | b'8 fis'8. | gis'16 a' b' cis'' d'' | e''16 fis'' gis'' a'' b'' | \break
  a''16 fis'' e'' cis'' a' | b'16 d'' fis'' d'' b' | cis''16 e'' a'' e'' cis'' | d''8 fis''8. | e''16 d'' cis'' b' a' | b'8 fis'8. | \break
  d''16 cis'' b' a' fis' | e'16 fis' a' b' cis'' | d''16 e'' fis'' e'' d'' | cis''16 a' fis' e' fis' | b'16 fis' d' fis' b' | b'8 r8. |
  \bar "|."
}
\layout { }
}
