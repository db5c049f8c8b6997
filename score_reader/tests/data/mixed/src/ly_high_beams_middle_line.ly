\version "2.24.0"
% Eighths high over the staff (up to B6), stems down, their flat beams
% drawn along the middle line; many ledger lines over the staff.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 9/8 \key b \minor
  b''8 fis''' d''' b'' fis''' d''' b''4. | e'''8 g''' e''' cis''' g''' e''' cis'''4. | d'''8 fis''' a''' g''' fis''' e''' d''' e''' fis''' | e'''4. a''4 cis'''8 e'''4. | \break
  fis'''8 e''' d''' cis''' d''' e''' fis'''4 g'''8 | a'''4. fis'''4 d'''8 a''4. | b''8 cis''' d''' e''' fis''' g''' a'''4 fis'''8 | g'''4. e'''4 cis'''8 ais''4. | \break
  b''8 d''' fis''' b'''4 a'''8 g''' fis''' e''' | d'''8 cis''' b'' ais'' b'' cis''' d'''4 e'''8 | fis'''8 e''' d''' cis''' b'' ais'' b''4 cis'''8 | b''4. fis'''4. b''4. | \break
  \bar "|."
}
\layout { }
}
