\version "2.24.0"
% Notes high over a bass staff on their ledger lines: an E on the ninth
% ledger line, nine spaces over the staff, an F over it and a G ten spaces
% over, beside notes nearer; then low notes under it.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \clef bass \numericTimeSignature \time 4/4
  e'''4 c'''4 f'''4 a'4 |
  g'''4 d'''4 a''4 e'''4 |
  d,4 c,4 e,4 f,4 |
  \bar "|."
}
\layout { }
}
