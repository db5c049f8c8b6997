\version "2.24.0"
% A flute piece whose repeat goes from the second page back to the first.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \numericTimeSignature \time 4/4 \key d \major
  d''4 e'' fis'' a'' | g''2 e''4 cis'' | d''4 fis'' e'' d'' | cis''1 | \break
  \repeat volta 2 {
    b'4 d'' g'' fis'' | e''8 fis'' g'' a'' b''2 | a''4 g'' fis'' e'' | d''2 fis'' | \break
    a''4 fis'' d'' a' | b'4 d'' e'' g'' | fis''4 e'' d'' cis'' | d''1 | \pageBreak
    e''4 g'' b'' g'' | fis''4 a'' d''' a'' | g''4 e'' cis'' a' | d''1 | \break
  }
  fis''4 a'' d''' a'' | g''8 a'' b'' cis''' d'''2 | cis'''4 b'' a'' g'' | fis''2 a'' | \break
  b''4 a'' g'' fis'' | e''4 g'' b'' g'' | fis''4 d'' e'' cis'' | d''1 | \pageBreak
  a'4 d'' fis'' d'' | g''4 e'' cis'' a' | b'4 d'' fis'' b'' | a''1 | \break
  g''4 fis'' e'' d'' | cis''4 e'' a'' e'' | d''4 fis'' e'' cis'' | d''1 |
  \bar "|."
}
\layout { }
}
