\version "2.24.0"
% A three-page whistle dance in 9/8 (two, two, two and three eighths) in
% F-sharp phrygian, quick, in eighths, E5 to F-sharp6; its second page
% closes on B5 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2,2,2,3 9/8 \key fis \phrygian
  fis''8 g'' a'' b'' a'' g'' fis''4. | e''8 fis'' g''4 a''8 g'' fis'' e'' fis'' | a''8 b'' cis'''4 d'''8 cis''' b''4. | \break
  a''8 g'' fis'' g'' a'' b'' a''4. | g''4 fis''8 e'' fis'' g'' a'' g'' fis'' | e''8 fis'' g'' e'' fis''4 fis''4. | \break
  cis'''8 d''' e'''4 d'''8 cis''' b'' cis''' d''' | cis'''8 b'' a'' b'' cis'''4 b''4. | a''8 g'' fis'' e'' fis'' g'' fis''4. | \pageBreak
  fis'''8 e''' d''' cis''' b'' cis''' d'''4. | cis'''8 b'' a''4 b''8 a'' g'' a'' b'' | a''8 g'' fis'' g'' a'' b'' cis'''4. | \break
  d'''8 cis''' b''4 a''8 b'' cis''' b'' a'' | g''8 a'' b'' a'' g'' fis'' e''4. | fis''8 a'' d'''4 cis'''8 b'' a'' b'' cis''' | \break
  d'''8 e''' fis'''4 e'''8 d''' cis''' b'' a'' | g''8 fis'' e'' fis'' g'' a'' b''4. | a''8 g'' fis'' a'' b''4 b''4. | \pageBreak
  fis''8 g'' a'' b'' cis''' d''' cis'''4. | b''8 a'' g''4 a''8 b'' cis''' b'' a'' | g''8 fis'' e'' fis'' g'' a'' fis''4. | \break
  a''8 b'' cis'''4 d'''8 e''' fis''' e''' d''' | cis'''8 d''' e''' d''' cis''' b'' a''4. | b''8 a'' g'' a'' b''4 cis'''8 b'' a'' | \break
  g''8 a'' b'' g'' a''4 fis''8 g'' a'' | g''8 fis'' e'' fis'' g'' e'' fis'' g'' e'' | fis''8 g'' a'' g'' fis'' e'' fis''4. |
  \bar "|."
}
\layout { }
}
