\version "2.24.0"
% A two-page fiddle jig in 12/16 in E dorian, in sixteenths, its first
% page closing on A4 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 12/16 \key e \dorian
  e'16 fis' g' b' a' g' fis' e' d' e' fis' g' | a'16 b' cis'' d'' cis'' b' a' g' fis' g'8. | b'16 a' g' fis' e' fis' g' a' b' e''8. | \break
  d''16 cis'' b' a' b' cis'' d'' e'' fis'' e''8. | cis''16 d'' e'' fis'' e'' d'' cis'' b' a' b'8. | g'16 a' b' g' e' g' b' d'' b' a'8. | \break
  fis'16 g' a' fis' d' fis' a' cis'' a' g'8. | e'16 g' b' e'' d'' cis'' b' a' g' fis'8. | g'16 fis' e' fis' g' a' b' cis'' d'' e''8. | \break
  fis''16 e'' d'' cis'' b' a' g' fis' e' d'8. | e'16 fis' g' a' b' cis'' d'' cis'' b' cis''8. | d''16 b' g' a'4. a'8. | \pageBreak
  b'16 cis'' d'' e'' fis'' g'' a'' g'' fis'' e''8. | d''16 e'' fis'' e'' d'' cis'' b' cis'' d'' e''8. | fis''16 a'' fis'' d'' fis'' d'' b' d'' b' a'8. | \break
  g'16 a' b' d'' e'' fis'' g'' fis'' e'' d''8. | cis''16 d'' e'' a' b' cis'' d'' e'' fis'' g''8. | a''16 g'' fis'' e'' d'' cis'' b' a' g' fis'8. | \break
  e'16 b' e'' g'' fis'' e'' d'' cis'' b' a'8. | b'16 cis'' d'' b' g' b' d'' e'' fis'' e''8. | d''16 b' a' g' fis' e' d' e' fis' g'8. | \break
  a'16 b' cis'' d'' e'' fis'' g'' e'' cis'' a'8. | b'16 a' g' fis' g' a' b' cis'' d'' e''8. | b'16 g' fis' e'4. e''8. |
  \bar "|."
}
\layout { }
}
