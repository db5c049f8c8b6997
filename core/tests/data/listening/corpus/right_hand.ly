\version "2.24.0"
% A three-page piano study in 3/8 in A major for the right hand alone:
% broken chords and scales in sixteenths, thirds in eighths, each system
% closing on a dotted quarter; the last bar is a three-note chord.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/8 \key a \major
  a'16 cis'' e'' a'' e'' cis'' | d''16 fis'' a'' fis'' d'' a' | e''16 d'' cis'' b' a' gis' |
  <cis'' e''>8 <b' d''> <a' cis''> | b'4. | \break
  gis'16 b' e'' gis'' e'' b' | a'16 cis'' fis'' a'' fis'' cis'' | d''16 cis'' b' a' gis' fis' |
  <gis' b'>8 <fis' a'> <e' gis'> | a'4. | \break
  e'16 a' cis'' e'' cis'' a' | fis'16 a' d'' fis'' d'' a' | b'16 cis'' d'' e'' fis'' gis'' |
  a''8 e''16 cis'' a'8 | e''4. | \pageBreak
  fis'16 a' cis'' fis'' cis'' a' | b'16 d'' fis'' b'' fis'' d'' | cis''16 b' a' gis' fis' e' |
  <d' fis'>8 <e' gis'> <fis' a'> | gis'4. | \break
  cis''16 e'' gis'' cis''' gis'' e'' | b'16 dis'' fis'' b'' fis'' dis'' | e''16 fis'' gis'' a'' b'' cis''' |
  <b' dis''>8 <cis'' e''> <dis'' fis''> | e''4. | \break
  d''16 fis'' a'' fis'' d'' a' | cis''16 e'' a'' e'' cis'' a' | b'16 a' gis' fis' e' d' |
  cis'8 e'16 a' cis''8 | b'4. | \pageBreak
  a'16 cis'' e'' a'' e'' cis'' | gis'16 b' e'' gis'' e'' b' | fis'16 a' d'' fis'' d'' a' |
  e'16 gis' b' e'' b' gis' | a'4. | \break
  d''16 e'' fis'' gis'' a'' b'' | cis'''16 b'' a'' gis'' fis'' e'' | <d'' fis''>8 <cis'' e''> <b' d''> |
  <a' cis''>8 <gis' b'> <fis' a'> | e'4. | \break
  a16 cis' e' a' cis'' e'' | d''16 b' gis' e' d' b | cis'16 e' a' cis'' e'' a'' |
  e''16 cis'' b' gis' e' d' | <cis' e' a'>4. |
  \bar "|."
}
\layout { }
}
