\version "2.24.0"
% A two-page march for muted trumpet in 4/4 in E major, its first page
% closing on B4 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key e \major
  e'4 gis' b' e'' | dis''8 cis'' b' a' gis'4 e' | fis'4 a' cis'' fis'' | e''8 dis'' cis'' b' a'2 | \break
  gis'4 b' e'' gis'' | fis''8 e'' dis'' cis'' b'2 | cis''4 e'' a'' fis'' | dis''4. e''8 fis''2 | \break
  gis''4 fis'' e'' dis'' | cis''8 dis'' e'' cis'' ais'2 | b'4 dis'' fis'' a'' | gis''4 e'' b' b' | \pageBreak
  e''4 b' gis' b' | cis''8 b' a' gis' fis'2 | a'4 cis'' e'' a'' | gis''8 fis'' e'' dis'' cis''2 | \break
  fis''4 dis'' b' dis'' | e''8 fis'' gis'' a'' b''2 | a''4 fis'' dis'' b' | gis'4. a'8 b'2 | \break
  e''4 gis'' fis'' e'' | dis''8 e'' fis'' dis'' b'2 | cis''4 a' fis' dis' | e'2 e'' |
  \bar "|."
}
\layout { }
}
