\version "2.24.0"
% A two-page oboe song in 2/4 in D major, in eighths and dotted figures
% over the instrument's middle range; its first page ends on a phrase
% that climbs back to the note it set out from.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \numericTimeSignature \time 2/4 \key d \major
  d'8 fis' a' d'' | cis''8. b'16 a'4 | b'8 g' e' g' | fis'4 d' | \break
  e'8 fis' g' a' | b'8. a'16 g'4 | fis'8 a' d'' cis'' | b'2 | \break
  g'8 b' e'' d'' | cis''8 a' e' g' | fis'8 e' d' e' | fis'8 a' d''4 | \pageBreak
  a'8 d'' fis'' e'' | d''8. cis''16 b'4 | cis''8 e'' a'' g'' | fis''4 d'' | \break
  b'8 cis'' d'' e'' | fis''8. e''16 d''4 | cis''8 b' a' g' | fis'2 | \break
  e'8 g' b' a' | g'8 fis' e' cis' | d'8 fis' a' cis'' | d''2 |
  \bar "|."
}
\layout { }
}
