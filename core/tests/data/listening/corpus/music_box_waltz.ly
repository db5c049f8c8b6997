\version "2.24.0"
% A two-page music box waltz in 3/16, one beat to the bar, in D major,
% A4 to D6, in sixteenths and dotted eighths.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/16 \key d \major
  d''16 fis'' a'' | a''8. | g''16 fis'' e'' | fis''8. | e''16 d'' cis'' | d''16 a' fis' | \break
  g'16 b' d'' | g''8. | fis''16 e'' d'' | e''8. | a'16 cis'' e'' | a''8. | \break
  g''16 e'' cis'' | d''16 fis'' a'' | b''16 a'' g'' | fis''16 e'' d'' | e''8 cis''16 | d''8. | \pageBreak
  b''16 a'' b'' | d'''8. | cis'''16 b'' a'' | b''8. | g''16 fis'' e'' | fis''16 d'' a' | \break
  b'16 d'' g'' | fis''8. | e''16 fis'' g'' | a''8. | b''16 a'' g'' | fis''16 e'' d'' | \break
  cis''16 e'' a'' | g''16 e'' cis'' | d''16 fis'' a'' | d'''8. | a''16 fis'' d'' | d''8. |
  \bar "|."
}
\layout { }
}
