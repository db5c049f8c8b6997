\version "2.24.0"
% A two-page piccolo jig in 9/8 in B minor, high in the instrument (F#5
% to B6), in running eighths and dotted quarters.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 9/8 \key b \minor
  b''8 cis''' d''' fis'''4 e'''8 d''' cis''' b'' | ais''4. fis''8 ais'' cis''' fis'''4. |
  g'''8 fis''' e''' d'''4 cis'''8 b'' d''' fis''' | e'''4. cis'''4 ais''8 b''4. | \break
  d'''8 e''' fis''' g''' fis''' e''' d''' cis''' b'' | cis'''8 d''' e''' fis'''4 e'''8 d'''4. |
  b''8 d''' g''' fis''' e''' d''' cis''' e''' ais'' | b''4. d'''4 fis'''8 b'''4. | \break
  a'''8 g''' fis''' e''' d''' cis''' d'''4 b''8 | g'''8 fis''' e''' d''' cis''' b'' cis'''4 ais''8 |
  fis''8 b'' d''' cis''' e''' g''' fis'''4 e'''8 | d'''4. cis'''4. fis''4. | \pageBreak
  b''8 fis''' d''' b'' fis''' d''' b''4. | e'''8 fis''' e''' d''' cis''' b'' cis'''4. |
  d'''8 fis''' a''' g''' fis''' e''' d''' e''' fis''' | e'''4. a''4 cis'''8 e'''4. | \break
  fis'''8 e''' d''' cis''' d''' e''' fis'''4 g'''8 | a'''4. fis'''4 d'''8 a''4. |
  b''8 cis''' d''' e''' fis''' g''' a'''4 fis'''8 | g'''4. e'''4 cis'''8 ais''4. | \break
  b''8 d''' fis''' b'''4 a'''8 g''' fis''' e''' | d'''8 cis''' b'' ais'' b'' cis''' d'''4 e'''8 |
  fis'''8 e''' d''' cis''' b'' ais'' b''4 cis'''8 | b''4. fis'''4. b''4. |
  \bar "|."
}
\layout { }
}
